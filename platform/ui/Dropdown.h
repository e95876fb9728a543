#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine::ui {

// A choice of one option from a list. A click opens the list: a screen-wide blocker (a click on it
// closes the list) and one item per option, named "Item 0", "Item 1", ... under "Dropdown List" on
// the root canvas; a click on an item chooses it and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    std::vector<OptionData> options;
    Event<int> onValueChanged;
    // Show the chosen option.
    Handle<Text> captionText;
    Handle<Image> captionImage;
    // Height of one item of the open list, in pixels.
    float itemHeight = 60;

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    // Redraws the caption from the chosen option (after options were edited).
    void RefreshShownValue();

    bool IsExpanded() const { return list_.IsAlive(); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnDisable() override { Hide(); }
    void OnDestroy() override { Hide(); }

  private:
    void Set(int value, bool notify);

    int value_ = 0;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
};

}  // namespace engine::ui
