#pragma once

namespace engine {
class GameObject;
}

// Puts the live-ops services on the shared services object: analytics start-up and events, remote
// variables with their authored records, attribution with its configured keys, and the social SDK.
void AddLiveopsServices(engine::GameObject& services);
