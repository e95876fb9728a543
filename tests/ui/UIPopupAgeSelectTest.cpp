/*
 * Plays the age popup inside the loading scene and checks its countdown, year labels, buttons and
 * hand-over to the loading popup. The tests call the popup's click handlers directly and then run
 * the game clock to chosen moments, reading the result from scene objects and status text. Left
 * alone the popup closes at 15 s; an input that takes effect restarts a 10 s countdown, whose
 * first half shows a choosing text and whose second half shows the buttons.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/settings/Settings.h"
#include "tests/ui/LoadingFixture.h"
#include "ui/UIPopupAgeSelect.h"

using ui_test::LoadingGame;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct AgeGate : LoadingGame {
    UIPopupAgeSelect& Gate() { return *Object("PopupAgeSelect").GetComponent<UIPopupAgeSelect>(); }
    // Hides the Open of LoadingGame, which is why the tests start the game with
    // LoadingGame::Open().
    bool Open() { return Object("PopupAgeSelect").activeSelf(); }
    bool ButtonsShown() { return Object("LoadingSceneCanvas/PopupAgeSelect/BtnContainer").activeSelf(); }
    std::string Years() {
        return TextOf("LoadingSceneCanvas/PopupAgeSelect/PrevYear") + " " +
               TextOf("LoadingSceneCanvas/PopupAgeSelect/CurrentYear") + " " +
               TextOf("LoadingSceneCanvas/PopupAgeSelect/NextYear");
    }
    // The time the gate closes, watching whether its buttons ever show before.
    double TimeItCloses(bool* buttonsSeen = nullptr) {
        // The 60 s limit turns a gate that stays open into a failed time check instead of an
        // endless loop.
        while (Open() && Now() < 60) {
            world->Step(ui_test::kDt);
            // Open() is asked again after the step, so the frame on which the gate closes is not
            // counted.
            if (buttonsSeen && Open() && ButtonsShown()) *buttonsSeen = true;
        }
        return Now();
    }
};

TEST_F(AgeGate, UntouchedItCountsDownAndClosesAfterFifteenSecondsWithoutItsButtons) {
    LoadingGame::Open();
    EXPECT_FALSE(ButtonsShown());
    // The loading flow writes the same line at its own moments: at 10 s, too.
    RunTo(11.05);
    // The seconds are rounded up: at 11.05 s there are 3.95 s left, shown as 4.
    EXPECT_EQ(Status(), "Auto close and show later in 4s");
    RunTo(14.05);
    EXPECT_EQ(Status(), "Auto close and show later in 1s");
    bool buttonsSeen = false;
    EXPECT_NEAR(TimeItCloses(&buttonsSeen), 15, 2 * kFrame);
    EXPECT_FALSE(buttonsSeen);
    EXPECT_TRUE(Object("LoadingSceneCanvas/PopupLoading").activeSelf());
    EXPECT_EQ(Years(), "2007 2008 2009") << "the authored years until the first step";
}

// One click handler and the labels expected after it. The cases share one gate, so each years text
// builds on the inputs before it: up goes from 2008 to 2009, down returns to 2008, and the toggle
// leaves it there.
struct InputCase {
    const char* name;
    void (UIPopupAgeSelect::*input)();
    const char* years;
};

TEST_F(AgeGate, EveryInputRestartsTheCountdownAndRevealsTheButtonsAtItsFirstText) {
    LoadingGame::Open();
    const InputCase inputs[] = {
        {"up", &UIPopupAgeSelect::Next_OnClick, "2008 2009 2010"},
        {"down", &UIPopupAgeSelect::Prev_OnClick, "2007 2008 2009"},
        {"toggle", &UIPopupAgeSelect::ToggleAgree_OnClick, "2007 2008 2009"},
    };
    double last = 0;
    for (const InputCase& c : inputs) {
        RunTo(last + 1);
        (Gate().*c.input)();
        last = Now();
        EXPECT_EQ(Years(), c.years) << c.name;
        EXPECT_EQ(Status(), "Choosing your birth year!") << c.name;
    }
    RunTo(last + 4.9);
    EXPECT_FALSE(ButtonsShown());
    RunTo(last + 5.05);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(Status(), "Auto close and show later in 5s");
    EXPECT_NEAR(TimeItCloses(), last + 10, 2 * kFrame);
}

TEST_F(AgeGate, TheYearStopsAt2014AndANoOpStepLeavesTheCountdownAlone) {
    LoadingGame::Open();
    // Six clicks go from 2008 to 2014 and the other four change nothing.
    for (int i = 0; i < 10; ++i) Gate().Next_OnClick();
    EXPECT_EQ(Gate()._currentYear, 2014);
    EXPECT_EQ(Years(), "2013 2014 2015");
    // No frame ran between the clicks, so this is also the time of the sixth one. A restart at 3 s
    // would move the close to about 13 s.
    const double lastRealStep = Now();
    RunTo(3);
    Gate().Next_OnClick();
    EXPECT_EQ(Years(), "2013 2014 2015");
    EXPECT_NEAR(TimeItCloses(), lastRealStep + 10, 2 * kFrame) << "the step at 2014 restarted nothing";
}

TEST_F(AgeGate, SteppingDownHasNoLimit) {
    LoadingGame::Open();
    // Set directly to get near zero: two steps give 1, 0, -1, and the labels show the years on
    // both sides.
    Gate()._currentYear = 1;
    Gate().Prev_OnClick();
    Gate().Prev_OnClick();
    EXPECT_EQ(Years(), "-2 -1 0");
}

TEST_F(AgeGate, ConfirmHandsOverAtOnceAndPrivacyOpensThePublishersPage) {
    LoadingGame::Open();
    // Past the flow's own hand-over at 10 s but before the gate would close at 15 s.
    RunTo(11.5);
    Gate().Privacy_OnClick();
    const auto opened = trace.Of("application", "open-url");
    // Must stop the test on a wrong count, since the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "https://publisher.example.com/privacy");
    Gate().Confirm_OnClick();
    EXPECT_FALSE(Open()) << "whatever the countdown shows";
    EXPECT_TRUE(Object("LoadingSceneCanvas/PopupLoading").activeSelf());
    EXPECT_NEAR(TimeGunListOpens(), 16.75, 3 * kFrame) << "the flow had handed over already at 10 s";
}

TEST_F(AgeGate, PrivacyOpensNothingWithoutAPublisherSite) {
    LoadingGame::Open();
    const engine::Settings authored = *engine::Settings::Current();
    for (const char* site : {"", "/"}) {
        SCOPED_TRACE(site);
        // Each case starts from the authored settings, so only the site differs; a lone slash
        // counts as no site too.
        engine::Settings changed = authored;
        changed.Set("publisher.site", std::string(site));
        engine::Settings::SetCurrent(changed);
        Gate().Privacy_OnClick();
        EXPECT_TRUE(trace.Of("application", "open-url").empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no publisher site is set"));
    }
    engine::Settings::SetCurrent(authored);
}

}  // namespace
