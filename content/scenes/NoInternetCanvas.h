#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The no-internet panel on a canvas of its own above the game and below the ads, under `parent` (the
// shared services object, so it watches the network in every scene).
engine::GameObject& BuildNoInternetCanvas(engine::Transform* parent);

// The panel's canvas order: what must stay in reach while it shows draws above it.
inline constexpr int kNoInternetSortingOrder = 150;
