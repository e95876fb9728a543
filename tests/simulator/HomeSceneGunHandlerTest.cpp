/*
 * Drives the home scene's gun display through its next and previous steps and checks where the
 * guns stand, which gun becomes current and how often the click sounds. Open() builds a catalogue,
 * a camera and the handler in one batch and runs the first frame, which already shows the current
 * gun. A step places the incoming gun one screen height away and slides both guns for about a
 * second, so tests run the world for 1.05 s to reach the resting positions. Visuals are looked up
 * in the handler's own map, keyed by gun.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GunTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenEngine.h"
#include "simulator/GunSourceManager.h"
#include "simulator/HomeSceneGunHandler.h"
#include "tests/support/ClickSound.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kDt = 1.0f / 64;

// The home scene's display over a catalogue of guns "a", "b", "c", ... unlocked as given, with an
// orthographic main camera that sees 10 units from top to bottom.
class HomeDisplay : public ::testing::Test {
  public:
    void Open(const std::vector<bool>& unlocked) {
        // Drops plays left in the audio backend, so the click counts start from zero.
        engine::AudioBackend::Instance().Clear();
        {
            engine::World::Batch batch(world);
            AddClickSoundService();
            auto& catalogue = GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>();
            for (size_t i = 0; i < unlocked.size(); ++i) {
                // The key is a single letter taken from the index, so the third gun is "c". The
                // list of shown guns is checked against these letters.
                guns.push_back(guntest::MakeTestGun(
                    {.key = std::string(1, static_cast<char>('a' + i)), .defaultUnlock = unlocked[i]}));
                catalogue.gunSOs.push_back(guns.back());
            }
            auto& camera = GameObject::Create("Main Camera");
            camera.SetTag(engine::Camera::kMainCameraTag);
            auto& lens = camera.AddComponent<engine::Camera>();
            lens.orthographic = true;
            // Half the visible height: 5 up and 5 down make the screen height of 10 by which guns
            // are moved off screen.
            lens.orthographicSize = 5;
            handler = &GameObject::Create("HomeSceneGunHandler").AddComponent<HomeSceneGunHandler>();
        }
        world.RunFrames(1, kDt);
    }

    // The gun must have a visual already. For one that has not been shown Visual() returns null,
    // and this would dereference it.
    Vec3 At(size_t gun) const { return Visual(gun)->transform().position(); }
    GunVisualController* Visual(size_t gun) const {
        const auto it = handler->guns.find(guns[gun].get());
        return it != handler->guns.end() ? it->second.get() : nullptr;
    }
    // Counts the handler's children, so a visual created twice for the same gun would show up here
    // even though the map holds one entry per gun.
    size_t Visuals() const { return handler->transform().childCount(); }
    void Run(double seconds) { world.RunFor(seconds, kDt); }

    DataFolder data;
    engine::Runtime world;
    std::vector<std::shared_ptr<GunSO>> guns;
    HomeSceneGunHandler* handler = nullptr;
    std::vector<std::string> shown;
    // Subscribed when the fixture is constructed, before Open(), so the gun shown in the first
    // frame is recorded too. As the last member it is destroyed first, while the list it writes to
    // still exists.
    engine::Event<std::shared_ptr<GunSO>, engine::Handle<GunVisualController>>::Subscription
        showSubscription = HomeSceneGunHandler::OnShowGun.SubscribeScoped(
            [this](std::shared_ptr<GunSO> gun, engine::Handle<GunVisualController> visual) {
                EXPECT_TRUE(visual);
                shown.push_back(gun->keyName);
            });
};

TEST_F(HomeDisplay, TheCurrentGunIsShownAtTheCentreOnTheFirstFrame) {
    Open({true, true});
    EXPECT_EQ(shown, std::vector<std::string>{"a"});
    EXPECT_FLOAT_EQ(handler->screenHight, 10);
    EXPECT_EQ(At(0), (Vec3{0, 0, 0}));
    EXPECT_EQ(Visual(0)->Source(), guns[0]);
}

TEST_F(HomeDisplay, NextSlidesTheGunUpAndTheNextUnlockedOneInFromBelow) {
    Open({true, false, true});
    handler->SpawnNextGun();
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "c"})) << "the locked gun is skipped";
    EXPECT_EQ(GunSourceManager::Instance->CurrentGun(), guns[2]);
    // The incoming gun waits one full screen height below the centre, and no frame has run since
    // the step.
    EXPECT_EQ(At(2), (Vec3{0, -10, 0}));
    EXPECT_EQ(ClickSounds(), 1u);
    // Half a second in, both slides are still under way: the old gun is above the centre and the
    // new one has not reached it.
    Run(0.5);
    EXPECT_GT(At(0).y, 0);
    EXPECT_LT(At(2).y, 0);
    // A step during the slide changes nothing and is silent.
    handler->SpawnNextGun();
    handler->SpawnPrevGun();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(ClickSounds(), 1u);
    EXPECT_TRUE(handler->isScrolling);
    Run(0.55);
    EXPECT_EQ(At(0), (Vec3{0, 10, 0}));
    EXPECT_EQ(At(2), (Vec3{0, 0, 0}));
    EXPECT_FALSE(handler->isScrolling) << "the incoming slide's end clears the flag";
    // The locked gun was passed over without a visual being made for it.
    EXPECT_EQ(Visual(1), nullptr);
}

TEST_F(HomeDisplay, PreviousIsTheMirrorAndWrapsAround) {
    Open({true, true, true});
    // The first gun is current, so stepping back wraps to the last one, index 2. It enters from
    // above, while the old gun leaves downwards.
    handler->SpawnPrevGun();
    EXPECT_EQ(GunSourceManager::Instance->CurrentGun(), guns[2]);
    EXPECT_EQ(At(2), (Vec3{0, 10, 0}));
    Run(1.05);
    EXPECT_EQ(At(0), (Vec3{0, -10, 0}));
    EXPECT_EQ(At(2), (Vec3{0, 0, 0}));
}

TEST_F(HomeDisplay, EachGunGetsOneVisualReusedOnTheWayBack) {
    Open({true, true, true});
    // The address is kept to show that the walk a, b, c, b, a returns to the same visual instead
    // of building a new one.
    const GunVisualController* first = Visual(0);
    handler->SpawnNextGun();
    Run(1.05);
    handler->SpawnNextGun();
    Run(1.05);
    handler->SpawnPrevGun();
    Run(1.05);
    handler->SpawnPrevGun();
    Run(1.05);
    EXPECT_EQ(Visuals(), 3u);
    EXPECT_EQ(Visual(0), first);
    EXPECT_EQ(At(0), (Vec3{0, 0, 0}));
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "b", "a"}));
}

TEST_F(HomeDisplay, WithOneUnlockedGunAStepOnlySlidesItBackInAndEndsWithItCentred) {
    Open({true, false});
    for (const bool next : {true, false}) {
        // The count is taken before the step, so only the tweens that the step itself starts are
        // measured. Both directions are tried, because with one unlocked gun each of them leads
        // back to it.
        const size_t before = engine::TweenEngine::ActiveCount();
        next ? handler->SpawnNextGun() : handler->SpawnPrevGun();
        // A slide out of the same visual would fight the slide in; only the tween engine's order of
        // updates would then decide where the gun ends.
        EXPECT_EQ(engine::TweenEngine::ActiveCount(), before + 1) << "one slide, the one coming in";
        Run(1.05);
        EXPECT_EQ(At(0), (Vec3{0, 0, 0}));
        EXPECT_FALSE(handler->isScrolling);
    }
    EXPECT_EQ(Visuals(), 1u);
}

}  // namespace
