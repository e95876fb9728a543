#pragma once

// The rating popup's template, "RatePopup": a canvas whose root carries the Quivra::Rate::RateManager,
// with a backdrop, a sliding panel with five star buttons ("Star1" to "Star5"), the feedback block, the
// submit buttons and a close button. Registered by RegisterGameContent.
inline constexpr const char* kRatePopupTemplate = "RatePopup";
void RegisterRatePopup();
