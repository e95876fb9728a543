/*
 * Builds the buttons once on Awake from the source manager's stickers; each opening then settles
 * which one is selected.
 */
#include "workshop/StickerTaskPanel.h"

#include "workshop/CustomSkinSourceManager.h"

void StickerTaskPanel::Awake() {
    if (const auto sources = CustomSkinSourceManager::Instance) stickerSOs = sources->StickerSOs();
    stickerButtons = BuildButtons(
        stickerSOs, [](StickerButton& button, const auto& sticker) { button.SetSource(sticker); });
}

const std::string& StickerTaskPanel::BackPlacement() const {
    static const std::string placement = "CustomSkin_Sticker_BackButton";
    return placement;
}

void StickerTaskPanel::Open() {
    TaskPanel::Open();
    // The first sticker is tried only when ReselectButton reports false and that button exists.
    if (ReselectButton(stickerButtons) || stickerButtons.empty() || !stickerButtons[0]) return;
    stickerButtons[0]->TryActive();
}
