#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "workshop/ColorTaskStates.h"

class ColorTaskPanel;

// A brush-state button of the colour panel. While enabled it follows the panel's state changes: its
// highlight shows exactly while its own state is the panel's. Disabled, it keeps its last look.
class ColorTaskStatesButton : public engine::Component {
  public:
    // Authored: the state this button stands for and its highlight.
    ColorTaskStates colorTaskStates = ColorTaskStates::SmallSize;
    engine::Handle<engine::GameObject> selected;
    // The nearest colour panel among the button and its ancestors, found on the first frame.
    engine::Handle<ColorTaskPanel> colorTaskPanel;

    void OnClick();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnChangeStates(ColorTaskStates states);

    engine::Event<ColorTaskStates>::Subscription changeStatesSubscription;
};
