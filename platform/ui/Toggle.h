#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off widget. onValueChanged is raised whenever the value changes, by a click, by code or by
// its group turning it off; onClick only when the player clicks it (after the value change, and also
// when a group keeps it on).
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Event<bool> onValueChanged;
    Event<> onClick;
    // Shown while on (its alpha is 1 when on, 0 when off).
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine::ui
