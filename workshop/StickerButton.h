#pragma once

#include <memory>

#include "platform/ui/Image.h"
#include "workshop/PaintAssetButton.h"
#include "workshop/StickerSO.h"

// One sticker of the sticker panel: its icon shows the sticker, and selecting it loads the sticker into
// the decal stamp.
class StickerButton : public PaintAssetButton<StickerButton, StickerSO> {
  public:
    static inline const std::string kRewardPlacement = "Buy sticker to painting";

    // Authored: shows the sticker.
    engine::Handle<engine::ui::Image> icon;

    void SetSource(std::shared_ptr<StickerSO> stickerSO);

  private:
    friend class PaintAssetButton<StickerButton, StickerSO>;
    void ConfigureTool();
    void UnlockSource();
};
