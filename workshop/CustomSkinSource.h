#pragma once

#include <memory>
#include <vector>

#include "workshop/PaintingColorSO.h"
#include "workshop/StickerSO.h"

// The colour and sticker lists as a plain record, for the injection container.
struct CustomSkinSource {
    std::vector<std::shared_ptr<PaintingColorSO>> paintingColorSOs;
    std::vector<std::shared_ptr<StickerSO>> stickerSOs;
};
