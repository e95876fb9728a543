/*
 * Sets up one shoot-mode toggle from the current gun and hands clicks to the simulator. Awake
 * finds the toggle that OnEnable subscribes to and picks the starting state; from then on value
 * changes drive only the check icon, while OnClick alone changes the mode.
 */
#include "simulator/ShootModeButton.h"

#include "foundation/ButtonClick.h"
#include "platform/engine/GameObject.h"
#include "simulator/GunSourceManager.h"
#include "simulator/SimulatorSceneManager.h"

void ShootModeButton::Awake() {
    toggle = GetComponentHandle<engine::ui::Toggle>();
    const GunSourceManager* catalogue = GunSourceManager::Instance.get();
    const auto gun = catalogue ? catalogue->CurrentGun() : nullptr;
    if (toggle) toggle->SetIsOn(gun && !gun->shootModes.empty() && gun->shootModes.front() == shootMode);
    // The value-change subscription is made in OnEnable, so the icon is set here directly.
    SetupVisual(toggle && toggle->isOn());
    gameObject().SetActive(gun && gun->HaveShootMode(shootMode));
}

void ShootModeButton::OnEnable() {
    if (toggle)
        valueChanged_ = toggle->onValueChanged.SubscribeScoped([this](bool isOn) { SetupVisual(isOn); });
}

void ShootModeButton::OnDisable() {
    valueChanged_ = {};
}

void ShootModeButton::SetupVisual(bool) {
    if (checkIcon) checkIcon->SetActive(toggle && toggle->isOn());
}

void ShootModeButton::OnClick() {
    if (SimulatorSceneManager* simulator = SimulatorSceneManager::Instance.get())
        simulator->ChangeShootMode(shootMode);
    ButtonClick::PlayClickSound();
}
