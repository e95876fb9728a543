/*
 * Supplies the sticker-specific steps behind PaintAssetButton. SetSource must have given a sticker
 * first, because both loading the decal tool and unlocking dereference source.
 */
#include "workshop/StickerButton.h"

#include <utility>

#include "workshop/CustomSkinManager.h"

void StickerButton::SetSource(std::shared_ptr<StickerSO> stickerSO) {
    source = std::move(stickerSO);
    if (icon && source)
        icon->SetSprite(source->icon ? std::make_shared<const engine::Sprite>(*source->icon) : nullptr);
    DrawAdsBadge();
}

void StickerButton::ConfigureTool() {
    if (const auto manager = CustomSkinManager::Instance) manager->SettingPaintDecal(*source);
}

void StickerButton::UnlockSource() {
    source->UnlockSticker();
}
