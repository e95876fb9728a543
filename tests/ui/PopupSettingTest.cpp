/*
 * The settings popup's privacy button is checked against a simulated consent service, from its
 * visibility to its state after the form closes. Open() gets the service's answer first and builds
 * the popup on top of it. The tests then script how the form ends, let time pass, and read the
 * button and the consent trace.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/AdServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "ui/PopupSetting.h"

using namespace engine;
using engine::ads::ConsentSimulator;
using engine::ads::PrivacyFormResult;

namespace {

// A settings popup with the privacy button, over a consent service that has answered its first
// update for a player in or outside the EEA.
struct PrivacyButton : ::testing::Test {
    Runtime world;
    TraceCapture trace;
    Game::PopupSetting* popup = nullptr;
    ui::Button* button = nullptr;

    ConsentSimulator& Consent() { return ads::AdServices::Current()->ConsentSim(); }

    void Open(bool inEEA) {
        // The region has to be scripted before the update that reports it, and the second below
        // lets the answer arrive before the popup exists.
        Consent().Script().inEEA = inEEA;
        Consent().Update({}, {});
        world.RunFor(1);
        auto& root = GameObject::Create("PopupSetting");
        auto& privacy = GameObject::Create("BtnPrivacy", &root.transform());
        button = &privacy.AddComponent<ui::Button>();
        popup = &root.AddComponent<Game::PopupSetting>();
        // Assigned after the component is added but before the first frame, so the popup has its
        // button by the time that frame runs.
        popup->_privacyButton = button->HandleAs<ui::Button>();
        world.Step(1.0f / 60.0f);
    }
};

TEST_F(PrivacyButton, ShownOnlyWherePrivacyOptionsAreRequired) {
    Open(false);
    EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(PrivacyButton, ATapShowsTheFormAndTheButtonStaysClickableWhileStillRequired) {
    for (const PrivacyFormResult result : {PrivacyFormResult::Dismissed, PrivacyFormResult::Error}) {
        SCOPED_TRACE(result == PrivacyFormResult::Error ? "error" : "dismissed");
        // The popup is opened once and serves both rounds, so the trace is emptied to keep the
        // counts of one form each.
        trace.Clear();
        if (!popup) Open(true);
        ASSERT_TRUE(button->gameObject().activeSelf());
        Consent().Script().privacyFormResult = result;
        ASSERT_TRUE(button->Press());
        button->interactable = false;  // so that the answer visibly sets it
        world.RunFor(0.5);
        EXPECT_TRUE(Consent().IsPrivacyFormShowing());
        EXPECT_EQ(trace.Of("consent", "privacy-form.shown").size(), 1u);
        world.RunFor(2);
        EXPECT_FALSE(Consent().IsPrivacyFormShowing());
        EXPECT_EQ(trace.Of("consent", "privacy-form.closed").size(), 1u);
        EXPECT_TRUE(button->interactable);
    }
}

TEST_F(PrivacyButton, OnceNoLongerRequiredTheDismissedFormLeavesItUnclickable) {
    Open(true);
    // Hold keeps the form up until the test answers it, which leaves room to change the consent
    // state in between.
    Consent().Script().privacyFormResult = PrivacyFormResult::Hold;
    popup->ShowPrivacyOptionsForm();
    world.RunFor(1);
    ASSERT_TRUE(Consent().IsPrivacyFormShowing());
    // The stored consent is forgotten while the form is up: nothing is required until the next update.
    Consent().Reset();
    ASSERT_TRUE(Consent().AnswerPrivacyForm(PrivacyFormResult::Dismissed));
    world.RunFor(0.1);
    // Whether the options are required must be asked again when the form closes; an answer kept
    // from the opening would make the button clickable.
    EXPECT_FALSE(button->interactable);
}

TEST_F(PrivacyButton, APopupClosedWhileTheFormIsUpIsLeftAlone) {
    Open(true);
    popup->ShowPrivacyOptionsForm();
    world.RunFor(0.5);
    // The button goes with the popup, so afterwards only a handle can be asked about it.
    const auto handle = button->HandleAs<ui::Button>();
    GameObject::Destroy(popup->gameObject());
    // Long enough for the form to close, so its callback comes when the popup is already gone.
    world.RunFor(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(trace.Of("consent", "privacy-form.closed").size(), 1u);
}

TEST_F(PrivacyButton, WithoutAButtonItWarnsAndDoesNothing) {
    LogCapture log;
    auto& popupObject = GameObject::Create("PopupSetting");
    // Open() is not used here, so nothing assigns the button before the first frame.
    popupObject.AddComponent<Game::PopupSetting>();
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no privacy button"));
}

}  // namespace
