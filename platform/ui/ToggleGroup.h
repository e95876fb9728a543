#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on; without allowSwitchOff, exactly one once any of them is on.
// Only toggles that are active and enabled take part.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);

    // Used by Toggle.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Without allowSwitchOff and no toggle on, the first one goes on; of several on, the first stays.
    void EnsureValidState();

  protected:
    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

  private:
    std::vector<Toggle*> Members() const;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
