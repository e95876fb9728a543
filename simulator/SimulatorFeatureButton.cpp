/*
 * Drives a two-state button: clicks and the first frame both go through UpdateState, which stores
 * the state and updates the image before it calls the subclass hook, so a hook reads the new
 * `currentState`.
 */
#include "simulator/SimulatorFeatureButton.h"

#include "foundation/ButtonClick.h"
#include "platform/engine/GameObject.h"

void SimulatorFeatureButton::Start() {
    UpdateState(defaultState);
}

void SimulatorFeatureButton::UpdateState(States state) {
    currentState = state;
    if (activeImg) activeImg->SetActive(currentState == States::Active);
    if (currentState == States::Active)
        Active();
    else if (currentState == States::Deactive)
        Deactive();
}

void SimulatorFeatureButton::SwitchState() {
    UpdateState(currentState == States::Active ? States::Deactive : States::Active);
}

void SimulatorFeatureButton::OnClick() {
    SwitchState();
    ButtonClick::PlayClickSound();
}
