/*
 * Keeps the gun visuals in a map and moves them in and out of view. Start measures the view and
 * places the catalogue's current gun at the origin. The two public step methods go through Step,
 * which advances the catalogue, slides the old visual away and brings the new one in through
 * SpawnGun. The isScrolling flag drops further steps until the slide ends.
 */
#include "simulator/HomeSceneGunHandler.h"

#include "foundation/ButtonClick.h"
#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Screen.h"
#include "simulator/GunSourceManager.h"

void HomeSceneGunHandler::Start() {
    // The orthographic size is half the visible height: a size of 5 gives 10 world units, and on a
    // 1080 by 1920 screen a width of 5.625.
    if (const engine::Camera* camera = Ozmira::GameUtility::Camera())
        screenHight = 2 * camera->orthographicSize;
    const int height = engine::Screen::height();
    screenWidth = height > 0
                      ? screenHight * static_cast<float>(engine::Screen::width()) / static_cast<float>(height)
                      : 0;
    const auto catalogue = GunSourceManager::Instance;
    currentGun = catalogue ? catalogue->CurrentGun() : nullptr;
    if (currentGun) SpawnGun(currentGun, {0, 0, 0});
}

engine::Transform* HomeSceneGunHandler::SpawnGun(const std::shared_ptr<GunSO>& gunSO, engine::Vec3 pos) {
    if (!gunSO) return nullptr;
    GunVisualController* visual = nullptr;
    // An entry whose handle no longer yields a visual counts as missing, and the new visual
    // overwrites it.
    if (const auto found = guns.find(gunSO.get()); found != guns.end()) visual = found->second.get();
    if (!visual) {
        engine::GameObject* object = gunSO->pref ? gunSO->pref.Instantiate(&transform()) : nullptr;
        visual = object ? object->GetComponent<GunVisualController>() : nullptr;
        if (!visual) return nullptr;
        visual->Initialize(gunSO, true);
        guns[gunSO.get()] = visual->HandleAs<GunVisualController>();
    }
    visual->transform().SetPosition(pos);
    OnShowGun.Raise(gunSO, visual->HandleAs<GunVisualController>());
    return &visual->transform();
}

void HomeSceneGunHandler::SpawnNextGun() {
    Step(+1);
}

void HomeSceneGunHandler::SpawnPrevGun() {
    Step(-1);
}

void HomeSceneGunHandler::Step(int direction) {
    if (isScrolling) return;
    const auto catalogue = GunSourceManager::Instance;
    if (!catalogue || !currentGun) return;
    isScrolling = true;
    // With direction +1 and a height of 10, the old gun moves to y 10 and the new one starts at y
    // -10.
    const float away = static_cast<float>(direction) * screenHight;
    const std::shared_ptr<GunSO> leaving = currentGun;
    currentGun = direction > 0 ? catalogue->NextGun() : catalogue->PrevGun();
    // With one unlocked gun the same visual would leave and come back at once: it only comes back, so
    // it ends in the middle.
    if (const auto shown = guns.find(leaving.get());
        shown != guns.end() && shown->second && currentGun != leaving)
        engine::Tweens::Move(shown->second->transform(), {0, away, 0}, kSlideSeconds);
    // The end of the slide clears the flag; without an incoming visual there is no such tween, so
    // it is cleared at once.
    if (engine::Transform* incoming = SpawnGun(currentGun, {0, -away, 0}))
        engine::Tweens::Move(*incoming, {0, 0, 0}, kSlideSeconds).SetLink(LivenessToken()).OnComplete([this] {
            isScrolling = false;
        });
    else
        isScrolling = false;
    ButtonClick::PlayClickSound();
}
