#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "workshop/AssetTaskPanel.h"
#include "workshop/ColorButton.h"
#include "workshop/ColorTaskStates.h"
#include "workshop/PaintingColorSO.h"

// The colour panel: a button per colour, the three brush-state buttons, reset and back. The brush
// state decides how a chosen colour configures the tools: colour painting with scale 1 or 2, or colour
// replacement. The state is kept while the panel is closed.
class ColorTaskPanel : public AssetTaskPanel<ColorButton> {
  public:
    static inline engine::Event<ColorTaskStates> OnChangeStates;

    std::vector<engine::Handle<ColorButton>> colorButtons;
    ColorTaskStates colorTaskStates = ColorTaskStates::SmallSize;
    std::vector<std::shared_ptr<PaintingColorSO>> pantingColorSOs;
    std::shared_ptr<PaintingColorSO> currentColor;

    void Open() override;
    void ChangeState(ColorTaskStates states);
    void ChangerColor(std::shared_ptr<PaintingColorSO> paintingColorSO);

  protected:
    void Awake() override;
    const std::string& BackPlacement() const override;
};
