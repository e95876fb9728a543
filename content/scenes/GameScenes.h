#pragma once

// Registers the game's authored scenes, templates and start-up hooks with the engine.
void RegisterGameContent();

class GameManager;

// The scene the game starts in.
inline constexpr const char* kStartScene = "StartScene";

// The start scene's objects: the long-lived services of the whole run. Returns the game-state object,
// for a scene that makes them itself (the loading scene) to set up.
GameManager& BuildStartScene();
