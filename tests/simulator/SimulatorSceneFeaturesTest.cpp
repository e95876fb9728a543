#include <gtest/gtest.h>

#include <string>

#include "foundation/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "simulator/SimulatorSceneManager.h"
#include "tests/ui/BootedGame.h"

namespace {

// The simulator scene as the game opens it, with its HUD.
class SimulatorFeatures : public BootedGame {
  public:
    void SetUp() override {
        BootedGame::SetUp();
        ASSERT_TRUE(Open(GameConfig::GUN_SIMULATOR_SCENE));
    }
    static bool Active(const std::string& name) {
        const engine::GameObject* object = engine::GameObject::Find(name);
        return object && object->activeInHierarchy();
    }
};

// Each feature button's mark shows what the simulator will do on the next shot: on entry, and after every
// tap (the auto-reload button's first tap unlocks it through a rewarded ad, which turns it on).
TEST_F(SimulatorFeatures, EachFeatureButtonShowsTheSimulatorsStateOnEntryAndAfterEveryTap) {
    struct Feature {
        const char* button;
        bool ShootingData::*flag;
    };
    const Feature features[] = {
        {"BtnFlashlight", &ShootingData::flashlight},
        {"BtnMuzzle", &ShootingData::muzzleVfx},
        {"BtnVibration", &ShootingData::vibration},
        {"BtnAutoReload", &ShootingData::autoReload},
    };
    const auto agree = [&](const std::string& when) {
        const ShootingData data = SimulatorSceneManager::Instance->GetShootingData();
        for (const Feature& f : features)
            EXPECT_EQ(Active(std::string(f.button) + "On"), data.*f.flag) << f.button << ", " << when;
    };
    agree("on entry");
    for (int round = 1; round <= 2; ++round)
        for (const Feature& f : features) {
            const bool before = SimulatorSceneManager::Instance->GetShootingData().*f.flag;
            Tap(f.button);
            world->RunFor(4);
            EXPECT_NE(SimulatorSceneManager::Instance->GetShootingData().*f.flag, before)
                << f.button << ": tap " << round << " switches it";
            agree("after tap " + std::to_string(round) + " on " + f.button);
        }
    EXPECT_TRUE(SimulatorSceneManager::Instance->GetShootingData().muzzleVfx) << "two taps bring it back";
}

}  // namespace
