/*
 * Sends its own state to the panel on a click, but sets its highlight only from the panel's event.
 * A click thus comes back to all enabled state buttons, and the old highlight goes out as the new
 * one lights.
 */
#include "workshop/ColorTaskStatesButton.h"

#include "foundation/ButtonClick.h"
#include "platform/engine/GameObject.h"
#include "workshop/ColorTaskPanel.h"

void ColorTaskStatesButton::Start() {
    if (auto* panel = gameObject().GetComponentInParent<ColorTaskPanel>())
        colorTaskPanel = panel->HandleAs<ColorTaskPanel>();
}

void ColorTaskStatesButton::OnEnable() {
    changeStatesSubscription = ColorTaskPanel::OnChangeStates.SubscribeScoped(
        [this](ColorTaskStates states) { OnChangeStates(states); });
}

void ColorTaskStatesButton::OnDisable() {
    // The callback holds a bare this, so it must not outlive the enabled time.
    changeStatesSubscription.Reset();
}

void ColorTaskStatesButton::OnChangeStates(ColorTaskStates states) {
    if (selected) selected->SetActive(states == colorTaskStates);
}

void ColorTaskStatesButton::OnClick() {
    if (ColorTaskPanel* panel = colorTaskPanel.get()) panel->ChangeState(colorTaskStates);
    ButtonClick::PlayClickSound();
}
