#pragma once

#include <memory>

#include "platform/ui/Image.h"
#include "workshop/PaintAssetButton.h"
#include "workshop/PaintingColorSO.h"

class ColorTaskPanel;

// One colour of the colour panel: its icon is tinted with the colour, and selecting it hands the
// colour to the panel, which configures the brush by its brush state.
class ColorButton : public PaintAssetButton<ColorButton, PaintingColorSO> {
  public:
    static inline const std::string kRewardPlacement = "Buy color to painting";

    // Authored: shows the colour.
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<ColorTaskPanel> colorTaskPanel;

    void SetSource(std::shared_ptr<PaintingColorSO> paintingColorSO, engine::Handle<ColorTaskPanel> panel);

  private:
    friend class PaintAssetButton<ColorButton, PaintingColorSO>;
    void ConfigureTool();
    void UnlockSource();
};
