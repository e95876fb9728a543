#pragma once

// The scene name of the desktop label-baking prototype.
inline constexpr const char* kLabelBakingScene = "LabelBakingScene";

// Builds it: the carousel of the catalogue's gun models ("Shop", steered with the keys), the compositor
// ("CompileTexture") and the tab ("Tab"), with the buttons "OpenCloseTabButton", "SkinsChengeButton",
// "MainSkinButton", "PaintLabelButton" and "TurnBackButton".
void BuildLabelBakingScene();
