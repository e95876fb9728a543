/*
 * Builds the colour buttons on waking and turns a colour plus a brush state into a paint setting
 * on the skin manager. The two arrive separately, through ChangerColor and ChangeState, and each
 * method combines its new value with the other one stored here.
 */
#include "workshop/ColorTaskPanel.h"

#include <utility>

#include "workshop/CustomSkinManager.h"
#include "workshop/CustomSkinSourceManager.h"

namespace {

constexpr float kSmallBrush = 1;
constexpr float kBigBrush = 2;

}  // namespace

void ColorTaskPanel::Awake() {
    if (const auto sources = CustomSkinSourceManager::Instance) pantingColorSOs = sources->PaintingColorSOs();
    colorButtons = BuildButtons(pantingColorSOs,
                                [self = HandleAs<ColorTaskPanel>()](ColorButton& button, const auto& color) {
                                    button.SetSource(color, self);
                                });
}

const std::string& ColorTaskPanel::BackPlacement() const {
    static const std::string placement = "CustomSkin_Paint_BackButton";
    return placement;
}

void ColorTaskPanel::Open() {
    TaskPanel::Open();
    // A reselected button ends the opening here, without raising OnChangeStates.
    if (ReselectButton(colorButtons) || colorButtons.empty() || !colorButtons[0]) return;
    // The first opening: the first colour with the current brush state.
    colorButtons[0]->TryActive();
    // Comes after the choice so that a colour just taken is configured with an explicit scale, 1
    // for SmallSize. It also tells the listening state buttons which highlight to show.
    ChangeState(colorTaskStates);
}

void ColorTaskPanel::ChangerColor(std::shared_ptr<PaintingColorSO> paintingColorSO) {
    currentColor = std::move(paintingColorSO);
    const auto manager = CustomSkinManager::Instance;
    // The colour is already stored at this point, so without a manager it still serves a later
    // ChangeState.
    if (!manager || !currentColor) return;
    if (colorTaskStates == ColorTaskStates::ReplaceColor)
        manager->SettingPaintReplaceColor(*currentColor);
    else
        manager->SettingPaintColor(*currentColor);
}

void ColorTaskPanel::ChangeState(ColorTaskStates states) {
    // Without a chosen colour (the first one is locked and its ad was not watched) the state is only
    // stored: the next colour chosen is configured by it.
    const auto manager = CustomSkinManager::Instance;
    if (manager && currentColor) {
        switch (states) {
            case ColorTaskStates::ReplaceColor:
                manager->SettingPaintReplaceColor(*currentColor);
                break;
            case ColorTaskStates::BigSize:
                manager->SettingPaintColor(*currentColor, kBigBrush);
                break;
            case ColorTaskStates::SmallSize:
                manager->SettingPaintColor(*currentColor, kSmallBrush);
                break;
        }
    }
    colorTaskStates = states;
    // Raised after the state is stored, so a listener that reads the panel sees the new one. It is
    // raised even when no colour is chosen or the state is unchanged.
    OnChangeStates.Raise(states);
}
