#pragma once

// The loading scene: the long-lived objects of the start scene, with the loading flow in place of the
// start-up sequence, the age gate open over it, and the check-internet popup with its retry button.
inline constexpr const char* kLoadingScene = "LoadingScene";
void BuildLoadingScene();
