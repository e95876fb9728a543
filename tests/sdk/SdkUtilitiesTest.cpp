/*
 * Exercises the SDK's small helpers around the manager: its single registration, the connectivity
 * probe, array and enum helpers, timed calls, and the scale and blink animations. Time moves only
 * when a test runs the world's frames, so the animation checks sample a known moment. Timed calls
 * need a registered manager, which is why the tests that use them create one and run a frame
 * first.
 */
#include <gtest/gtest.h>

#include "foundation/CheckInternet.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "sdk/ConnectionHandler.h"
#include "sdk/GameUtils.h"
#include "sdk/SimpleVostrelVFX.h"
#include "sdk/VostrelManager.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using Vostrel::GameUtils;
using Vostrel::PopupType;

class SdkUtilities : public sdk_test::Sdk {};

TEST_F(SdkUtilities, ASecondManagerDestroysItselfAndLeavesTheFirstRegistered) {
    auto& first = engine::GameObject::Create("First").AddComponent<Vostrel::VostrelManager>();
    // Gives the first manager a frame to register before the second one appears; the order decides
    // which of them stays.
    world->RunFrames(1);
    auto& second = engine::GameObject::Create("Second").AddComponent<Vostrel::VostrelManager>();
    world->RunFrames(1);
    EXPECT_EQ(Vostrel::VostrelManager::Instance.get(), &first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    (void)second;
    // Destroying the registered manager empties Instance, which is what lets a third one take its
    // place below.
    engine::GameObject::Destroy(first.gameObject());
    world->RunFrames(1);
    EXPECT_FALSE(Vostrel::VostrelManager::Instance);
    auto& third = engine::GameObject::Create("Third").AddComponent<Vostrel::VostrelManager>();
    world->RunFrames(1);
    EXPECT_EQ(Vostrel::VostrelManager::Instance.get(), &third);
}

// Each case pairs the installed culture with a current culture that would lead to a different
// address, so following the wrong one fails. With no installed culture the default address is
// asked even though the current one is Chinese.
TEST_F(SdkUtilities, TheProbeFollowsTheInstalledUiCulture) {
    struct Case {
        const char* installed;
        const char* current;
        const char* setting;
    };
    const Case cases[] = {
        {"fa-IR", "en-US", Vostrel::ConnectionHandler::kPersianUrlSetting},
        {"zh-TW", "en-US", Vostrel::ConnectionHandler::kChineseUrlSetting},
        {"zh-CN", "fa-IR", Vostrel::ConnectionHandler::kChineseUrlSetting},
        {"en-US", "fa-IR", Vostrel::ConnectionHandler::kDefaultUrlSetting},
        {"", "zh-CN", Vostrel::ConnectionHandler::kDefaultUrlSetting},
    };
    const auto settings = engine::Settings::Current();
    for (const auto& c : cases) {
        engine::Culture::SetInstalledUiCulture(c.installed);
        engine::Culture::SetCurrentCulture(c.current);
        // The probe list grows over the whole test, so each check compares against the count taken
        // just before it.
        const size_t before = http->Probes().size();
        EXPECT_TRUE(Vostrel::ConnectionHandler::CheckForInternetConnection(10000)) << c.installed;
        ASSERT_EQ(http->Probes().size(), before + 1) << c.installed << ": one probe a check";
        EXPECT_EQ(http->Probes().back(), settings->GetString(c.setting)) << c.installed;
    }
    engine::Culture::SetInstalledUiCulture("fa-IR");
    const size_t before = http->Probes().size();
    // An address passed in wins over the one the installed culture would choose.
    Vostrel::ConnectionHandler::CheckForInternetConnection(10000, "http://127.0.0.1:9/check");
    ASSERT_EQ(http->Probes().size(), before + 1) << "one probe a check";
    EXPECT_EQ(http->Probes().back(), "http://127.0.0.1:9/check");
}

// The probe count tells the two failures apart. With a silent network the check sends a probe that
// gets no answer and the count goes from 1 to 2; with no network at all it answers no at once and
// the count stays at 2.
TEST_F(SdkUtilities, TheGamesCheckAsksNoProbeWithoutANetwork) {
    EXPECT_TRUE(CheckInternet::InternetAvailable());
    EXPECT_EQ(http->Probes().size(), 1u);
    http->SetMode(engine::HttpSimulator::Mode::Silent);
    EXPECT_FALSE(CheckInternet::InternetAvailable());
    EXPECT_EQ(http->Probes().size(), 2u);
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(CheckInternet::InternetAvailable());
    EXPECT_EQ(http->Probes().size(), 2u);
    EXPECT_EQ(GameUtils::GetRuntimeInternetStatus(), "NoInternet");
}

TEST_F(SdkUtilities, ArraysAndEnumerations) {
    EXPECT_EQ(GameUtils::AddItemToArray<int>({1, 2}, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GameUtils::AddItemToArray<int>({}, 3), (std::vector<int>{3}));
    EXPECT_EQ(GameUtils::Reverse<int>({1, 2, 3}), (std::vector<int>{3, 2, 1}));
    // Names match without regard to case but must match whole: "Rate" is found, while "RATES"
    // gives an empty result and not the nearest name.
    EXPECT_EQ(GameUtils::ToEnum<PopupType>("connection_required"), PopupType::CONNECTION_REQUIRED);
    EXPECT_EQ(GameUtils::ToEnum<PopupType>("Rate"), PopupType::RATE);
    EXPECT_EQ(GameUtils::ToEnum<PopupType>("RATES"), std::nullopt);
}

TEST_F(SdkUtilities, TimedCallsRunOnTheManagerAfterTheirDelay) {
    // With no manager to run it, the call is dropped and reported as an error in the log.
    GameUtils::ExcuteFunction([] { FAIL() << "ran without a manager"; }, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no VostrelManager"));
    engine::GameObject::Create("VostrelManager").AddComponent<Vostrel::VostrelManager>();
    world->RunFrames(1);
    int calls = 0;
    // The two callbacks add different amounts, so the total tells which has run: 10 after two
    // frames means only the undelayed one, and 11 means the half-second one has followed. Neither
    // runs inside the call that queues it.
    GameUtils::ExcuteFunction([&] { ++calls; }, 0.5f);
    GameUtils::set_excuteFunction([&] { calls += 10; });
    EXPECT_EQ(calls, 0);
    world->RunFrames(2);
    EXPECT_EQ(calls, 10);
    world->RunFor(0.5);
    EXPECT_EQ(calls, 11);
}

TEST_F(SdkUtilities, ScaleInReachesItsScaleAfterAFifthOfASecond) {
    auto& manager = engine::GameObject::Create("VostrelManager").AddComponent<Vostrel::VostrelManager>();
    auto& target = engine::GameObject::Create("Panel");
    world->RunFrames(1);
    manager.StartCoroutine(GameUtils::ScaleInAnim(target));
    // The coroutine has already set its small starting scale before any frame runs, so the panel
    // does not show at full size first.
    EXPECT_LT(target.transform().localScale().x, 0.1f);
    world->RunFor(0.1);
    // Half of the 0.2 seconds has passed, so the scale should be near 0.5; the wide bounds leave
    // room for frame steps.
    EXPECT_GT(target.transform().localScale().x, 0.3f);
    EXPECT_LT(target.transform().localScale().x, 0.7f);
    // Brings the total to 0.25 seconds, past the end of the animation, where the scale must be
    // exactly 1.
    world->RunFor(0.15);
    EXPECT_EQ(target.transform().localScale().x, 1);
}

TEST_F(SdkUtilities, ABlinkAtTimeScaleZeroHoldsWithoutHoldingTheFrame) {
    const auto material = std::make_shared<engine::Material>();
    material->SetColor({0.2f, 0.2f, 0.2f, 1});
    // At time scale zero the game time stands still, so a blink that looped until time had passed
    // would never give the frame back.
    engine::Time::SetTimeScale(0);
    Vostrel::SimpleVostrelVFX::ChangeMaterial(material, {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, 2, 1);
    world->RunFrames(30);  // returns: the blink waits a frame a step
    EXPECT_EQ(material->color().r, 2.0f) << "held, lit at twice the target";
    engine::Time::SetTimeScale(1);
    // With time running again the blink finishes, and the material returns to the colour it
    // started from.
    world->RunFor(1);
    EXPECT_EQ(material->color().a, 1.0f);
    EXPECT_EQ(material->color().r, 0.2f);
    Vostrel::SimpleVostrelVFX::PlayGotHitFX(material, {0.2f, 0.2f, 0.2f, 1}, 1, 1);
    world->RunFrames(3);
    EXPECT_EQ(material->color().r, 0.2f) << "an intensity of 1 flashes for one step";
}

}  // namespace
