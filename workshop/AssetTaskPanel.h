#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/ButtonClick.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"
#include "workshop/TaskPanel.h"

class MainTaskPanel;

// What the colour panel and the sticker panel share: a row of buttons built from a template, one per
// asset, when the panel wakes; on opening the selected button (or the first) is chosen again; a reset
// that undoes to the last checkpoint; and a back button that takes a checkpoint and returns to the
// main panel after an interstitial.
template <class Button>
class AssetTaskPanel : public TaskPanel {
  public:
    // Authored: the panel to return to, the button template and the row the buttons go in.
    engine::Handle<MainTaskPanel> mainTaskPanel;
    engine::Template pref;
    engine::Handle<engine::GameObject> content;

    // Undo to the last checkpoint; the deleted notice shows only when something was undone.
    void ResetButtonClick();
    void CloseBtnClick();

  protected:
    // One button per asset, in asset order, each given its asset by `setSource` and named after the
    // template with the asset's index (for a tap from a scenario); then the panel hides.
    template <class Asset, class SetSource>
    std::vector<engine::Handle<Button>> BuildButtons(const std::vector<std::shared_ptr<Asset>>& assets,
                                                     SetSource setSource) {
        std::vector<engine::Handle<Button>> buttons;
        engine::GameObject* row = content.get();
        for (size_t i = 0; i < assets.size(); ++i) {
            const auto& asset = assets[i];
            engine::GameObject* object =
                pref ? pref.Instantiate(row ? &row->transform() : &transform()) : nullptr;
            Button* button = object ? object->GetComponent<Button>() : nullptr;
            if (!button) continue;
            object->SetName(object->name() + std::to_string(i));
            setSource(*button, asset);
            object->SetActive(true);
            buttons.push_back(button->template HandleAs<Button>());
        }
        gameObject().SetActive(false);
        return buttons;
    }

    // Chooses the selected button again; returns false (choosing nothing) when none is selected.
    static bool ReselectButton(const std::vector<engine::Handle<Button>>& buttons) {
        for (const auto& button : buttons) {
            if (button && button->IsActivation()) {
                button->TryActive();
                return true;
            }
        }
        return false;
    }

    virtual const std::string& BackPlacement() const = 0;
};
