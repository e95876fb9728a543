#pragma once

#include <memory>
#include <string>
#include <vector>

#include "workshop/AssetTaskPanel.h"
#include "workshop/StickerButton.h"
#include "workshop/StickerSO.h"

// The sticker panel: a button per sticker, reset and back.
class StickerTaskPanel : public AssetTaskPanel<StickerButton> {
  public:
    std::vector<std::shared_ptr<StickerSO>> stickerSOs;
    std::vector<engine::Handle<StickerButton>> stickerButtons;

    void Open() override;

  protected:
    void Awake() override;
    const std::string& BackPlacement() const override;
};
