#pragma once

#include <string>

#include "content/scenes/GameScenes.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "platform/ads/AdServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/EventSystem.h"
#include "tests/ads/AdsFixture.h"

// The game booted into the gun list over the authored settings and content and the services'
// simulators, outside the EEA (no consent form).
class BootedGame : public ads_test::AdsGame {
  public:
    void SetUp() override {
        NoConsentForm();
        engine::StartupHooks::Rearm();
        engine::StartupHooks::RunBeforeSceneLoad();
        ASSERT_TRUE(world->LoadSceneNow(kStartScene));
        ASSERT_TRUE(Arrives(GameConfig::SELECT_GUN_SCENE, 15));
        world->RunFor(0.5);
    }

    engine::ads::MediationSimulator& Mediation() {
        return engine::ads::AdServices::Current()->MediationSim();
    }

    // Taps the named widget as a finger would: down in one frame, up (and the click) in the next.
    void Tap(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_TRUE(object && engine::ui::PressWidget(*object)) << name;
        world->RunFrames(1);
        engine::InputFeed::PointerUp();
        world->RunFrames(1);
    }
    // Runs until the scene is open, for at most `seconds`.
    bool Arrives(const std::string& scene, double seconds) {
        return world->RunUntil([&] { return engine::SceneManager::ActiveSceneName() == scene; }, seconds);
    }
    // Changes scene as the game does, and waits until the loading overlay has faded.
    bool Open(const std::string& scene) {
        GameManager::Instance->LoadScene(scene, "");
        const bool arrived = Arrives(scene, 10);
        world->RunFor(0.5);
        return arrived;
    }
};
