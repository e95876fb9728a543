#pragma once

namespace engine {
class GameObject;
}

// The authored canvas of the ads facade: the input blocker shown over a mediated interstitial and the
// fake interstitial's panel with its close button, found by these names under the template's root.
inline constexpr const char* kAdsCanvasTemplate = "AdsCanvas";
inline constexpr const char* kAdsInputBlocker = "IgnoreUI";
inline constexpr const char* kAdsFakeInterstitialPanel = "PanelIntersFake";
inline constexpr const char* kAdsFakeInterstitialClose = "PanelIntersFake/BtnCloseIntersFake";

// Puts the ad services on the shared services object: the second network and its app-open ads, the
// consent step and the ads facade, with their configured keys and units and the "AdsCanvas" template
// under the object.
void AddAdServices(engine::GameObject& services);
