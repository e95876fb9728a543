/*
 * Builds a loading overlay in a Runtime and checks its bar, icon, fade and done flag by stepping
 * frames by hand. SetUp makes the object tree and hands the controller its handles; Start then
 * sets the cap and speed and launches the loading routine on a separate object. Time moves when a
 * test calls Step or RunFor, so a value read between those calls comes from the last frame or from
 * a direct call on the controller.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/SplashCanvasController.h"

using namespace engine;
namespace eui = engine::ui;

namespace {

// Hosts the loading coroutine apart from the overlay, so a test can destroy the overlay while its
// routine is still scheduled.
class Runner : public Component {};

constexpr float kDt = 1.0f / 60.0f;

// An overlay as authored: a holder with a canvas group, a 600-wide filled bar and an icon on it.
struct Overlay : ::testing::Test {
    Runtime world;
    SplashCanvasController* overlay = nullptr;
    eui::Image* fill = nullptr;
    eui::RectTransform* icon = nullptr;
    eui::CanvasGroup* group = nullptr;
    GameObject* holder = nullptr;
    Runner* runner = nullptr;

    void SetUp() override {
        World::Batch batch(world);
        auto& root = GameObject::Create("Splash");
        auto& h = GameObject::Create("Holder", &root.transform());
        group = &h.AddComponent<eui::CanvasGroup>();
        group->SetAlpha(0);
        auto& bar = GameObject::Create("Bar", &h.transform());
        bar.AddComponent<eui::RectTransform>().Place({0, 0}, {600, 40});
        fill = &bar.AddComponent<eui::Image>();
        auto& i = GameObject::Create("Icon", &bar.transform());
        icon = &i.AddComponent<eui::RectTransform>();
        // The height is off zero so that a kept y can be told from one reset to 0.
        icon->SetAnchoredPosition({0, 17});
        // The holder starts switched off, so a later activeSelf() of true shows that the loading
        // run turned it on.
        h.SetActive(false);
        holder = &h;
        overlay = &root.AddComponent<SplashCanvasController>();
        overlay->imgLoadingFill = fill->HandleAs<eui::Image>();
        overlay->_iconRect = icon->HandleAs<eui::RectTransform>();
        overlay->loadingHolder = h.handle();
        overlay->canvasGroup = group->HandleAs<eui::CanvasGroup>();
        runner = &GameObject::Create("Runner").AddComponent<Runner>();
    }

    void Start(float cap, float speed) {
        overlay->maxProgress = cap;
        overlay->loadingFakeSpeed = speed;
        runner->StartCoroutine(overlay->StartLoading());
    }
};

TEST_F(Overlay, BecomesInstanceAndASecondOneDestroysItself) {
    EXPECT_EQ(SplashCanvasController::Instance.get(), overlay);
    auto& second = GameObject::Create("Second").AddComponent<SplashCanvasController>();
    // Taken before the step, because the reference is no use once the object is gone, while the
    // handle then reads false.
    auto handle = second.gameObject().handle();
    world.Step(kDt);
    EXPECT_FALSE(handle);
    EXPECT_EQ(SplashCanvasController::Instance.get(), overlay);
}

TEST_F(Overlay, WithNoCapTheBarStaysEmptyAndNeverFinishes) {
    Start(0, 5);
    world.RunFor(2);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_FALSE(overlay->isCanvasLoadDone);
}

TEST_F(Overlay, StopsAtTheCapAndWaitsThere) {
    Start(0.6f, 0.75f);
    // The bounds fit a gain of 0.75 per second: 0.7 s gives about 0.525, and 0.9 s would give
    // 0.675, which the cap cuts to 0.6.
    world.RunFor(0.7);
    EXPECT_LT(overlay->currentProgress, 0.6f);
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(overlay->currentProgress, 0.6f);
    world.RunFor(2);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
    EXPECT_FALSE(overlay->isCanvasLoadDone);
    // The icon rides on the bar and keeps its height.
    EXPECT_NEAR(icon->anchoredPosition().x, 600 * 0.6f, 1e-3);
    EXPECT_FLOAT_EQ(icon->anchoredPosition().y, 17);
}

TEST_F(Overlay, DoneFlagComesTheFrameAfterTheBarIsFull) {
    Start(1, 5);
    int fullFrame = -1, doneFrame = -1;
    for (int frame = 0; frame < 60 && doneFrame < 0; ++frame) {
        world.Step(kDt);
        if (fullFrame < 0 && fill->fillAmount() >= 1) fullFrame = frame;
        if (overlay->isCanvasLoadDone) doneFrame = frame;
    }
    // If the bar never filled, fullFrame + 1 would be 0 and a flag raised on frame 0 would pass
    // the next check.
    ASSERT_GE(fullFrame, 0);
    EXPECT_EQ(doneFrame, fullFrame + 1);
}

TEST_F(Overlay, SetProgressLastsAtMostOneFrame) {
    Start(0.5f, 0.75f);
    world.RunFor(0.2);
    const float shown = overlay->currentProgress;
    // This writes the image and leaves currentProgress alone, so the running routine puts its own
    // value back on the next frame.
    overlay->SetProgress(0.9f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
    EXPECT_FLOAT_EQ(overlay->currentProgress, shown);
    world.Step(kDt);
    EXPECT_LT(fill->fillAmount(), 0.5f);
}

TEST_F(Overlay, ALoweredCapFreezesTheBarWhichNeverMovesBack) {
    Start(0.8f, 5);
    world.RunFor(0.5);
    ASSERT_FLOAT_EQ(overlay->currentProgress, 0.8f);
    overlay->maxProgress = 0.3f;
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.8f);
    // Raising the cap again shows that the run was waiting rather than ended.
    overlay->maxProgress = 1;
    world.RunFor(0.5);
    EXPECT_TRUE(overlay->isCanvasLoadDone);
}

TEST_F(Overlay, FadesInFromTheCurrentAlphaAndOutBeforeHiding) {
    Start(1, 5);
    world.RunFor(0.15);
    EXPECT_GT(group->alpha(), 0.3f);
    EXPECT_LT(group->alpha(), 1.0f);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    overlay->TurnOff();
    world.RunFor(0.15);
    EXPECT_TRUE(holder->activeSelf());
    const float midFade = group->alpha();
    EXPECT_GT(midFade, 0);
    EXPECT_LT(midFade, 1);
    // A new run during the fade-out takes the alpha back up from where it is.
    Start(1, 5);
    world.Step(kDt);
    EXPECT_GE(group->alpha(), midFade);
    // Long enough for the first fade-out to have finished and hidden the holder, had the new run
    // not cancelled it.
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(holder->activeSelf()) << "the old fade-out must not hide the overlay mid-load";
    overlay->TurnOff();
    world.RunFor(0.5);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(Overlay, TimeScaleZeroFreezesTheBar) {
    Start(1, 0.75f);
    world.RunFor(0.3);
    const float before = overlay->currentProgress;
    Time::SetTimeScale(0);
    world.RunFor(1);
    EXPECT_FLOAT_EQ(overlay->currentProgress, before);
    // The time scale is static and this fixture has no TearDown to restore it, so the test puts it
    // back itself.
    Time::SetTimeScale(1);
}

TEST_F(Overlay, ARunOnAnotherObjectEndsQuietlyWhenTheOverlayGoes) {
    Start(0.5f, 1);
    world.RunFor(0.1);
    // The runner survives, so its coroutine is due to resume after the overlay it works on is
    // gone.
    GameObject::Destroy(overlay->gameObject());
    world.RunFor(0.5);  // under the address sanitizer this would catch a touch of the freed overlay
    EXPECT_FALSE(SplashCanvasController::Instance);
}

}  // namespace
