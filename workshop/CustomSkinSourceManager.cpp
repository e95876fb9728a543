#include "workshop/CustomSkinSourceManager.h"

void CustomSkinSourceManager::Awake() {
    ApplySingletonConvention(*this);
}

void CustomSkinSourceManager::Start() {
    // Colours first, then stickers, each in array order.
    for (const auto& color : paintingColorSOs)
        if (color) color->Initialize();
    for (const auto& sticker : stickerSOs)
        if (sticker) sticker->Initialize();
}
