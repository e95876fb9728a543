/*
 * Spawns the current gun and turns input into calls on its firing component, passing
 * `shootingData` with each shot. Start chooses the mode, then spawns; a missing gun or visual
 * controller leaves `shootAnimation` empty, and shots and reloads then do nothing. Update polls
 * taps, holds and shakes. Reload and flashlight run as coroutines across frames, while events tell
 * listeners of a new mode, a spawned gun or a refilled magazine.
 */
#include "simulator/SimulatorSceneManager.h"

#include "foundation/GameUtility.h"
#include "foundation/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/input/Input.h"
#include "simulator/GunSourceManager.h"
#include "simulator/InputManager.h"

using engine::Routine;
using Ozmira::GameUtility;

namespace {

constexpr float kFlashlightDarkTime = 0.05f;

}  // namespace

void SimulatorSceneManager::Awake() {
    ApplySingletonConvention(*this);
}

void SimulatorSceneManager::Start() {
    const auto catalogue = GunSourceManager::Instance;
    gunSO = catalogue ? catalogue->CurrentGun() : nullptr;
    if (!gunSO) {
        engine::Log::Error("SimulatorSceneManager: there is no current gun to fire");
        return;
    }
    // The settings exist before anything on the HUD pushes its state.
    shootingData = ShootingData{};
    // A gun with no listed modes falls back to Singer. Listeners get the mode before OnSpawnGun
    // brings them the visual.
    ChangeShootMode(gunSO->shootModes.empty() ? ShootMode::Singer : gunSO->shootModes.front());
    SpawnGun();
    flashlightPlugin = GetComponentHandle<FlashlightPlugin>();
}

void SimulatorSceneManager::SpawnGun() {
    engine::GameObject* copy = gunSO->pref.Instantiate(&transform());
    GunVisualController* controller = copy ? copy->GetComponent<GunVisualController>() : nullptr;
    if (!controller) {
        engine::Log::Error("SimulatorSceneManager: the visual of " + gunSO->keyName +
                           " has no GunVisualController");
        return;
    }
    controller->Initialize(gunSO, true);
    auto& animation = copy->AddComponent<ShootAnimation>();
    animation.source = gunSO;
    shootAnimation = animation.HandleAs<ShootAnimation>();
    visual = controller->HandleAs<GunVisualController>();
    // The counter shows what the trace records.
    GunSO* gun = gunSO.get();
    // The handler sits in the gun's own event, so capturing the shared pointer would keep the gun
    // alive through itself; the raw one holds while `gunSO` owns the gun.
    bulletTrace = gunSO->OnCurrentBulletChange.SubscribeScoped([gun] {
        engine::Trace::Record(
            "simulator", "bullets",
            {{"gun", gun->keyName}, {"bullets", gun->currentBulletAmount}, {"magazine", gun->bulletAmount}});
    });
    engine::Trace::Record("simulator", "spawn",
                          {{"gun", gunSO->keyName}, {"parts", controller->PaintableTextures().size()}});
    OnSpawnGun.Raise(gunSO, visual);
}

void SimulatorSceneManager::Update() {
    // Before the UI test: a shake fires while a finger rests on a button.
    if (shootingData.shootMode == ShootMode::Shake) DetectShake();
    const auto input = InputManager::Instance;
    ShootAnimation* animation = shootAnimation.get();
    if (!input || !animation) return;
    const ShootMode mode = shootingData.shootMode;
    // A tap fires a single shot or a burst; a held finger fires automatic shots, which the firing
    // component spaces.
    const bool fires = (input->leftMouseClick && (mode == ShootMode::Singer || mode == ShootMode::Burst)) ||
                       (input->leftMouse && mode == ShootMode::Auto);
    // A press on the UI fires nothing. The UI test walks every widget, so it is made only for a press
    // that would fire.
    if (!fires || GameUtility::IsPointerOverUIElement()) return;
    animation->ShootAnim(shootingData);
}

// Fires when the squared length of the change since the stored reading reaches the threshold,
// which spares a square root. With the default 0.5, a change of (0.6, 0.4) gives 0.36 + 0.16 =
// 0.52 and fires; (0.6, 0.3) gives 0.45 and does not.
void SimulatorSceneManager::DetectShake() {
    const engine::Vec3 reading = engine::Input::acceleration();
    if (!hasLastAcceleration) {
        // Compared with a zero reading, a phone lying still but tilted would fire.
        lastAcceleration = reading;
        hasLastAcceleration = true;
        deltaAcceleration = {};
        return;
    }
    // Only x and y count.
    deltaAcceleration = {reading.x - lastAcceleration.x, reading.y - lastAcceleration.y};
    lastAcceleration = engine::Input::acceleration();
    const float sqrChange =
        deltaAcceleration.x * deltaAcceleration.x + deltaAcceleration.y * deltaAcceleration.y;
    const double now = engine::Time::UnscaledTime();
    // `timeSinceLastShake` holds a time stamp, not a span: after a shot at 10.0 the next can come
    // from 10.5.
    if (sqrChange >= sqrShakeDetectionThreshold && now >= timeSinceLastShake + minShakeInterval) {
        if (shootAnimation) shootAnimation->ShootAnim(shootingData);
        timeSinceLastShake = now;
    }
}

void SimulatorSceneManager::ChangeShootMode(ShootMode shootMode) {
    shootingData.shootMode = shootMode;
    engine::Trace::Record("simulator", "mode", {{"mode", ToString(shootMode)}});
    OnChangeShotMode.Raise(shootMode);
}

void SimulatorSceneManager::ReloadBullet() {
    const ShootAnimation* animation = shootAnimation.get();
    if (!animation || !gunSO || animation->IsShooting() || animation->IsReloading()) return;
    StartCoroutine(Reload_IE());
}

// The magazine is filled after the awaited animation has ended. The count is written before the
// event is raised, because handlers such as the one in SpawnGun read it from the gun.
Routine SimulatorSceneManager::Reload_IE() {
    if (ShootAnimation* animation = shootAnimation.get()) co_await animation->ReloadAnim_IE();
    gunSO->currentBulletAmount = gunSO->bulletAmount;
    gunSO->OnCurrentBulletChange.Raise();
    if (auto sound = SoundManager::Instance)
        sound->PlaySFX(sound->sortSource.get(), gunSO->reloadSound, 1, true);
    engine::Trace::Record("simulator", "reloaded",
                          {{"gun", gunSO->keyName}, {"bullets", gunSO->currentBulletAmount}});
}

void SimulatorSceneManager::TryTurnOnFlashlight() {
    // A blink still running would later turn the light off in the middle of the new one.
    if (flashlightCorou) StopCoroutine(flashlightCorou);
    flashlightCorou = StartCoroutine(Flashlight_IE());
}

// Dark for 0.05 s, lit for the gun's shootTime, then dark again; the gap at the start separates
// the blinks of rapid shots. The plugin is tested again after each wait because it may be gone by
// then.
Routine SimulatorSceneManager::Flashlight_IE() {
    if (flashlightPlugin) flashlightPlugin->TurnOff();
    co_await GameUtility::GetWait(kFlashlightDarkTime);
    if (flashlightPlugin) flashlightPlugin->TurnOn();
    co_await GameUtility::GetWait(gunSO ? gunSO->shootTime : 0);
    if (flashlightPlugin) flashlightPlugin->TurnOff();
}

void SimulatorSceneManager::TurnOffFlashlight() {
    if (flashlightPlugin) flashlightPlugin->TurnOff();
}
