#pragma once

// The scene name of the desktop label-baking prototype.
inline constexpr const char* kLabelBakingScene = "LabelBakingScene";

// Builds it: the carousel of the catalogue's gun models ("Shop", steered with the keys) before a
// "Background", with the "Start" hint and the "Embers" and "Fire" effects; the compositor
// ("CompileTexture") with two main skins and two labels ("YellowBadge", "GreenBars"); the pen on the
// "Main Camera"; the tab ("Tab") with the skin thumbnails; the buttons "OpenCloseTabButton",
// "SkinsChengeButton", "MainSkinButton", "PaintLabelButton", "TurnBackButton" and
// "ActivateBackgroundButton"; the drop-down "LabelDropdown"; and the sliders "LabelScaleSlider" (0 to
// 2, at 1), "MainTexOffsetXSlider" and "MainTexOffsetYSlider" (0 to 2048, at 0).
void BuildLabelBakingScene();
