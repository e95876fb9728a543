#pragma once

#include <memory>
#include <vector>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "workshop/PaintingColorSO.h"
#include "workshop/StickerSO.h"

// Holds the colours and stickers the panels build their buttons from, in button order, and loads each
// asset's unlock state on its first frame (after every wake of the scene, so panels that read the
// lists when they wake find them, and read the unlock state later).
class CustomSkinSourceManager : public engine::Component, public SceneSingleton<CustomSkinSourceManager> {
  public:
    std::vector<std::shared_ptr<PaintingColorSO>> paintingColorSOs;
    std::vector<std::shared_ptr<StickerSO>> stickerSOs;

    const std::vector<std::shared_ptr<PaintingColorSO>>& PaintingColorSOs() const { return paintingColorSOs; }
    const std::vector<std::shared_ptr<StickerSO>>& StickerSOs() const { return stickerSOs; }

  protected:
    void Awake() override;
    void Start() override;
};
