#pragma once

#include <string>

#include "content/scenes/LoadingScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsFixture.h"

namespace ui_test {

constexpr float kDt = 1.0f / 60.0f;

// The game opened in the loading scene over the services and their simulators, outside the EEA so the
// mediation SDK is up within the first seconds. Times are seconds since the scene's first frame.
class LoadingGame : public ads_test::AdsGame {
  public:
    double firstFrame = 0;

    // Opens the scene; with `withAgeGate` false the gate is switched off before its first frame.
    void Open(bool withAgeGate = true) {
        NoConsentForm();
        engine::StartupHooks::Rearm();
        engine::StartupHooks::RunBeforeSceneLoad();
        ASSERT_TRUE(world->LoadSceneNow(kLoadingScene));
        if (!withAgeGate) Object("PopupAgeSelect").SetActive(false);
        world->Step(kDt);
        firstFrame = engine::Time::TimeSinceStart();
    }

    double Now() const { return engine::Time::TimeSinceStart() - firstFrame; }
    // Runs until `seconds` after the first frame.
    void RunTo(double seconds) {
        while (Now() + 1e-6 < seconds) world->Step(kDt);
    }
    // Runs until the gun list is open; the time it opened, or -1 within `limit`.
    double TimeGunListOpens(double limit = 40) {
        while (Now() < limit) {
            world->Step(kDt);
            if (engine::SceneManager::ActiveSceneName() == "SelectGunScene") return Now();
        }
        return -1;
    }

    static engine::GameObject& Object(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    static std::string TextOf(const std::string& path) {
        return Object(path).GetComponent<engine::ui::Text>()->text();
    }
    static std::string Status() { return TextOf("LoadingSceneCanvas/TopBar"); }
};

}  // namespace ui_test
