#pragma once

// Registers the game's authored scenes, templates and start-up hooks with the engine.
void RegisterGameContent();

// The scene the game starts in.
inline constexpr const char* kStartScene = "StartScene";
