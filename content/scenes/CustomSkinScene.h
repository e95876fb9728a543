#pragma once

// Builds "CustomSkinScene", the painting scene.
void BuildCustomSkinScene();

// Adds the painting scene's main camera to the scene being built; the skin scene sees the gun the same
// way.
void AddCustomSkinCamera();

// Where the painting scene's camera sits and how far it sees: the guns are authored along +x, up to
// about 7 units long, around the origin.
inline constexpr float kCustomSkinCameraX = 0.6f;
inline constexpr float kCustomSkinCameraY = 0.0f;
inline constexpr float kCustomSkinCameraZ = -17.0f;
inline constexpr float kCustomSkinCameraFieldOfView = 45.0f;
