/*
 * Drives the gun painting scene through its on-screen controls and checks what the player would
 * notice: active objects, the ad on screen, stored unlocks, analytics counts and the gun's list of
 * skins. PaintingScene boots the game, opens the scene and keeps the current gun, and its helpers
 * turn object paths into yes or no answers. One fixture on top of it runs a single test over a
 * table of ways out of the scene, another drives the tutorial with a fixed random value. Input
 * takes effect as the world's clock advances, so a test runs frames or seconds between an input
 * and the check that depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "ads/NativeAdsUI.h"
#include "foundation/GameConfig.h"
#include "platform/audio/AudioBackend.h"
#include "platform/device/DeviceRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/input/InputFeed.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "simulator/GunSourceManager.h"
#include "simulator/GunVisualController.h"
#include "simulator/InputManager.h"
#include "tests/support/RefusedWrites.h"
#include "tests/ui/BootedGame.h"
#include "workshop/ColorButton.h"
#include "workshop/ColorTaskPanel.h"
#include "workshop/CustomSkinManager.h"
#include "workshop/CustomSkinUIController.h"
#include "workshop/SaveWarningUIHandler.h"
#include "workshop/SaveWarningWhenBuySkinUIHandler.h"
#include "workshop/StickerButton.h"
#include "workshop/TaskPanelAnim.h"
#include "workshop/TutorialHandler_CSS.h"

namespace {

using engine::GameObject;
using engine::InputFeed;

// The trailing slash lets a button name be appended as it is: button 2 becomes this path plus
// "ColorButton2".
const std::string kColorRow = "CustomSkinSceneCanvas/MainWindow/ColorTaskPanel/ColorScroll/ColorContent/";
const std::string kStickerRow =
    "CustomSkinSceneCanvas/MainWindow/StickerTaskPanel/StickerScroll/StickerContent/";
const std::string kStates = "CustomSkinSceneCanvas/MainWindow/ColorTaskPanel/ColorStates/";

// The painting scene with the first gun, the pistol, opened from the gun list as the game does. Only
// the first colour and the first sticker are free on a first run.
class PaintingScene : public BootedGame {
  public:
    // A failed ASSERT returns from SetUp, and gtest then skips the test body, so the tests use
    // `gun` without checking it.
    void SetUp() override {
        BootedGame::SetUp();
        ASSERT_TRUE(Open(GameConfig::CUSTOM_SKIN_SCENE));
        gun = GunSourceManager::Instance->CurrentGun();
        ASSERT_EQ(gun->keyName, "pistol_p9");
    }

    // An object that isn't found counts as inactive. A check that something is not active
    // therefore also passes for a misspelled path, which is why most such checks stand beside one
    // that expects a similar path to be active.
    static bool Active(const std::string& path) {
        const GameObject* object = GameObject::Find(path);
        return object && object->activeInHierarchy();
    }
    // Both lookups are dereferenced as they come, so the painting scene must be open and the index
    // must belong to an existing button.
    static ColorButton& Color(int i) {
        return *GameObject::Find(kColorRow + "ColorButton" + std::to_string(i))->GetComponent<ColorButton>();
    }
    // The badge is the "Ads" child of a button, shown while the item still has to be unlocked.
    // Active asks about the whole hierarchy, so a button in a closed panel reads as unbadged: open
    // the panel before asking.
    static bool Badged(const std::string& row, const std::string& button) {
        return Active(row + button + "/Ads");
    }
    static CustomSkinManager& Manager() { return *CustomSkinManager::Instance; }
    // Reads x alone, taking the sphere as scaled evenly. The small brush gives 1 and the big one
    // 2.
    static float BrushScale() { return Manager().paintSphere->transform().localScale().x; }
    static engine::Color SphereColor() { return Manager().paintSphere->color; }
    static engine::Color ReplaceColor() { return Manager().paintReplace->color; }
    static ColorTaskPanel& ColorPanel() {
        return *GameObject::Find("ColorTaskPanel")->GetComponent<ColorTaskPanel>();
    }

    // Taps the widget and lets the interstitial (or the capped pass) run its course.
    void TapThrough(const std::string& name, double seconds = 5) {
        // The default of 5 seconds outlasts an ad that plays. Callers pass 1 when an interstitial
        // ran shortly before, where the capped pass needs less time.
        Tap(name);
        world->RunFor(seconds);
    }
    // A stroke along the pistol's slide.
    void Stroke() {
        // Eight moves of 35 to the right and 1.25 down in y take the pointer from (360, 1040) to
        // (640, 1030). A frame runs after each one, so the game sees a drag and not one jump from
        // end to end.
        InputFeed::PointerDown({360, 1040});
        world->RunFrames(1);
        for (int i = 1; i <= 8; ++i) {
            InputFeed::PointerMove({360 + 35.0f * i, 1040 - 1.25f * i});
            world->RunFrames(1);
        }
        InputFeed::PointerUp();
        world->RunFrames(1);
    }
    // A failed ASSERT in here ends this helper and not the calling test, which goes on with the
    // panel closed and fails at its own checks.
    void OpenColorPanel() {
        TapThrough("ColorOptionButton");
        ASSERT_TRUE(Active("ColorTaskPanel"));
    }

    // Held by shared pointer, so the skin list can still be read after the painting scene has been
    // left, as the leaving tests do.
    std::shared_ptr<GunSO> gun;
};

// Looks twice, once while the ad is on screen and once after it has closed. The panel and the
// analytics event must both wait for the ad's callback, so an event sent on the tap itself would
// already fail the first round.
TEST_F(PaintingScene, TheColourPanelOpensAfterAnInterstitialWithTheFirstColourAndTheSmallBrush) {
    Tap("ColorOptionButton");
    EXPECT_EQ(Mediation().AdOnScreen(), "interstitial");
    EXPECT_FALSE(Active("ColorTaskPanel")) << "the panel changes inside the ad's callback";
    EXPECT_EQ(AnalyticsCount("btn_custom_color"), 0);
    world->RunFor(5);
    EXPECT_TRUE(Active("ColorTaskPanel"));
    EXPECT_FALSE(Active("MainTaskPanel"));
    EXPECT_EQ(AnalyticsCount("btn_custom_color"), 1);
    // Opening the panel chooses the free first colour. That choice puts the manager into ColorMode
    // and hands the colour to the sphere, so the checks that follow all hang on it.
    EXPECT_TRUE(Color(0).IsActivation());
    EXPECT_TRUE(Active(kColorRow + "ColorButton0/Activate"));
    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::ColorMode);
    EXPECT_EQ(SphereColor(), Color(0).source->color);
    EXPECT_EQ(BrushScale(), 1);
    EXPECT_TRUE(Active(kStates + "SmallSizeButton/Selected"));
    EXPECT_FALSE(Active(kStates + "BigSizeButton/Selected"));
    EXPECT_FALSE(Badged(kColorRow, "ColorButton0"));
    EXPECT_TRUE(Badged(kColorRow, "ColorButton1"));
}

// The sphere and the replace tool each carry a colour of their own, so the test follows the chosen
// colour into whichever tool the current state uses.
TEST_F(PaintingScene, BrushStatesConfigureTheToolWithTheCurrentColour) {
    OpenColorPanel();
    Tap(kStates + "ReplaceColorButton");
    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::ReplaceColorMode);
    EXPECT_EQ(ReplaceColor(), Color(0).source->color);
    EXPECT_TRUE(Active(kStates + "ReplaceColorButton/Selected"));
    EXPECT_FALSE(Active(kStates + "SmallSizeButton/Selected"));
    // A colour chosen in the replace state configures the replace tool, also when it is the chosen one
    // already: the tap configures the tool again with it.
    Manager().paintReplace->color = engine::Color{0.1f, 0.2f, 0.3f, 1};
    // The colour planted just before would survive if a tap on the already chosen button were
    // ignored, so the check below proves that the tool was set up anew.
    Tap(kColorRow + "ColorButton0");
    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::ReplaceColorMode);
    EXPECT_EQ(ReplaceColor(), Color(0).source->color);
    EXPECT_TRUE(Color(0).IsActivation());
    EXPECT_TRUE(Active(kColorRow + "ColorButton0/Activate"));
    Tap(kStates + "BigSizeButton");
    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::ColorMode);
    EXPECT_EQ(BrushScale(), 2);

    // Back and in again: the colour is chosen again without a state change, the brush stays big.
    int stateChanges = 0;
    // `counting` is declared after stateChanges and so destroyed before it. The handler is gone by
    // the time the counter it refers to ends.
    auto counting = ColorTaskPanel::OnChangeStates.SubscribeScoped([&](ColorTaskStates) { ++stateChanges; });
    TapThrough("ColorBackButton", 1);
    EXPECT_TRUE(Active("MainTaskPanel"));
    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::Preview);
    // Compared in order: the first placement comes from opening the panel, the second from its
    // back button.
    EXPECT_EQ(InterstitialPlacements(),
              (std::vector<std::string>{"btn_custom_color", "CustomSkin_Paint_BackButton"}));
    TapThrough("ColorOptionButton", 1);
    // Still 0 although the tool is in ColorMode again: choosing the colour on entry is enough to
    // restore the tool, and the stored BigSize state is reused without being announced.
    EXPECT_EQ(stateChanges, 0);
    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::ColorMode);
    EXPECT_EQ(BrushScale(), 2);
    EXPECT_TRUE(Active(kStates + "BigSizeButton/Selected"));
}

// Choosing a state before any colour is chosen (the first colour's ad was not watched) only stores it.
TEST_F(PaintingScene, AStateChosenBeforeAnyColourConfiguresNoTool) {
    // Reached by name and driven directly, because opening the panel through its button would
    // choose the first colour and the state would then have a colour to work with.
    ColorTaskPanel& panel = ColorPanel();
    panel.ChangeState(ColorTaskStates::BigSize);
    EXPECT_EQ(panel.colorTaskStates, ColorTaskStates::BigSize);
    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::Preview);
}

TEST_F(PaintingScene, ALockedColourIsUnlockedForGoodByARewardedAdAndSelected) {
    OpenColorPanel();
    // The selection moves in two steps: the tap asks for the ad and leaves colour 0 chosen, and
    // the finished ad then unlocks colour 1 and selects it.
    Tap(kColorRow + "ColorButton1");
    EXPECT_EQ(Mediation().AdOnScreen(), "rewarded");
    EXPECT_TRUE(Color(0).IsActivation()) << "a tap on a locked colour changes no selection";
    world->RunFor(5);
    EXPECT_FALSE(Badged(kColorRow, "ColorButton1"));
    EXPECT_TRUE(Color(1).IsActivation());
    EXPECT_FALSE(Color(0).IsActivation());
    EXPECT_EQ(SphereColor(), Color(1).source->color);
    // The key ends in the colour's name and not in its index. The default of false makes a key
    // that was never written fail the check.
    EXPECT_TRUE(engine::SaveStore::Shared().Load<bool>("UnlockSaveKeyColor_Orange", false));
}

TEST_F(PaintingScene, ALockedColourWhoseAdIsClosedEarlyStaysLockedAndUnselected) {
    // Scripts the rewarded unit alone. The interstitial in front of the panel keeps its normal
    // course, so OpenColorPanel still works.
    Mediation().Scripts().Apply(
        "rewarded", [](engine::ads::AdUnitScript& s) { s.action = engine::ads::PlayerAction::CloseEarly; });
    OpenColorPanel();
    // Counted after the panel has opened, so the difference of one belongs to the tap on the
    // colour.
    const size_t swipes = engine::AudioBackend::Instance().PlaysOf("ui_swipe").size();
    Tap(kColorRow + "ColorButton2");
    EXPECT_EQ(engine::AudioBackend::Instance().PlaysOf("ui_swipe").size(), swipes + 1)
        << "the swipe sound is heard also when the tap only asks for an ad";
    world->RunFor(5);
    EXPECT_TRUE(Badged(kColorRow, "ColorButton2"));
    EXPECT_FALSE(Color(2).IsActivation());
    EXPECT_TRUE(Color(0).IsActivation());
}

// The badge follows the stored unlock state, also on the first visit after an unlock in an earlier run.
TEST_F(PaintingScene, BadgesFollowTheStoredUnlockStateAndTheStickerPanelChoosesItsFirstSticker) {
    // SetUp has already opened the scene with nothing unlocked. The keys are written now, and the
    // scene is left and entered again so that its buttons start from the stored state.
    engine::SaveStore::Shared().Save("UnlockSaveKeyColor_Sun", true);
    engine::SaveStore::Shared().Save("UnlockSaveKeySticker_Heart", true);
    ASSERT_TRUE(Open(GameConfig::HOME_SCENE));
    ASSERT_TRUE(Open(GameConfig::CUSTOM_SKIN_SCENE));
    OpenColorPanel();
    EXPECT_FALSE(Badged(kColorRow, "ColorButton2"));
    EXPECT_TRUE(Badged(kColorRow, "ColorButton1"));
    TapThrough("ColorBackButton", 1);
    TapThrough("StickerOptionButton", 1);
    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::StickerMode) << "the first sticker is chosen";
    EXPECT_TRUE(Manager().paintDecal->texture);
    // Three stickers for three cases: 0 is free, 1 is unlocked by the stored Heart key, and 2 is
    // still locked. Had the store been ignored, 1 would carry a badge as well.
    EXPECT_FALSE(Badged(kStickerRow, "StickerButton0"));
    EXPECT_FALSE(Badged(kStickerRow, "StickerButton1"));
    EXPECT_TRUE(Badged(kStickerRow, "StickerButton2"));
}

// The first press finds nothing to undo and must stay silent, the second comes after a stroke.
// Both wait the same three frames, so the missing notice is not just a matter of looking too
// early.
TEST_F(PaintingScene, UndoShowsTheDeletedNoticeOnlyWhenSomethingWasUndone) {
    OpenColorPanel();
    Tap("ColorResetButton");
    world->RunFrames(3);
    EXPECT_FALSE(Active("DeletedNotice"));
    Stroke();
    // If the stroke missed the gun, the undo would have nothing to take back, so the test stops
    // here rather than blame the notice.
    ASSERT_TRUE(Manager().gunVisualController->StateModify());
    Tap("ColorResetButton");
    world->RunFrames(3);
    EXPECT_TRUE(Active("DeletedNotice"));
    EXPECT_FALSE(Manager().gunVisualController->StateModify());
}

TEST_F(PaintingScene, ClosingAListPanelTakesACheckpointThatALaterUndoReturnsTo) {
    GunVisualController& visual = *Manager().gunVisualController;
    // Copies every paintable part as PNG bytes. The result shares nothing with the live textures,
    // so later painting can't change an earlier snapshot and comparing two snapshots compares
    // their contents.
    const auto pictures = [&] {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& part : visual.PaintableTextures()) out.push_back(part->GetPngData());
        return out;
    };
    // The button names are built from the kind: "Color" gives ColorOptionButton, ColorBackButton
    // and ColorResetButton, and "Sticker" the matching three.
    for (const std::string kind : {"Color", "Sticker"}) {
        SCOPED_TRACE(kind);
        TapThrough(kind + "OptionButton");
        Stroke();
        TapThrough(kind + "BackButton");
        // Taken after the panel has closed, since closing is what stores the checkpoint. The first
        // stroke belongs to it and must survive the undo below.
        const auto checkpoint = pictures();
        TapThrough(kind + "OptionButton");
        // Further along the slide than the first stroke.
        InputFeed::PointerDown({560, 1035});
        world->RunFrames(1);
        // Ends at x 660, past the 640 where Stroke stops, so this drag doesn't merely repaint what
        // the first one covered.
        InputFeed::PointerMove({660, 1032});
        world->RunFrames(1);
        InputFeed::PointerUp();
        world->RunFrames(1);
        ASSERT_TRUE(pictures() != checkpoint) << "the second stroke painted";
        Tap(kind + "ResetButton");
        world->RunFrames(3);
        EXPECT_TRUE(pictures() == checkpoint) << "the undo returns to the panel's last close";
        // Back to the main panel, where the next round finds its own option button.
        TapThrough(kind + "BackButton");
    }
}

TEST_F(PaintingScene, SaveAddsASkinAndShowsTheSavedNoticeUnlessTheSaveIsRefused) {
    const size_t skins = gun->skinNames.size();
    Tap("SaveButton");
    EXPECT_EQ(gun->skinNames.size(), skins + 1);
    // A new skin is appended to the list and becomes the current one in the same step.
    EXPECT_EQ(gun->currentSkin, gun->skinNames.back());
    EXPECT_EQ(AnalyticsCount("btn_custom_save"), 1);
    world->RunFrames(2);
    EXPECT_TRUE(Active("SavedNotice"));

    // Without the gun nothing can be saved: no notice, the event still goes.
    world->RunFor(1);
    // The first notice has to be gone by now. If it lingered, the check after the second tap
    // couldn't tell it from a new one.
    ASSERT_FALSE(Active("SavedNotice"));
    GameObject::Destroy(Manager().gunVisualController->gameObject());
    world->RunFrames(1);
    Tap("SaveButton");
    world->RunFrames(3);
    EXPECT_FALSE(Active("SavedNotice"));
    EXPECT_EQ(AnalyticsCount("btn_custom_save"), 2);
}

// A skin save the store refuses: no skin, no "Saved!", the paint stays unsaved and the player is told.
TEST_F(PaintingScene, ARefusedSaveSaysSoAndLeavesThePaintUnsavedSoLeavingStillWarns) {
    OpenColorPanel();
    Stroke();
    TapThrough("ColorBackButton", 1);
    const size_t skins = gun->skinNames.size();
    const std::string current = gun->currentSkin;
    {
        // Writes to the preference file are refused for as long as this object lives. The tap and
        // the two frames after it fall inside the block, while the back button below is pressed
        // with the store working again.
        RefusedWrites refused(data.File(std::string(engine::PreferenceStore::kFileName)));
        Tap("SaveButton");
        world->RunFrames(2);
    }
    EXPECT_TRUE(Active("NotSavedNotice"));
    EXPECT_FALSE(Active("SavedNotice"));
    EXPECT_EQ(gun->skinNames.size(), skins);
    EXPECT_EQ(gun->currentSkin, current);
    EXPECT_FALSE(Manager().IsSkinSaved());
    // The event counts presses of the button and not saved skins, so a refused save still adds
    // one.
    EXPECT_EQ(AnalyticsCount("btn_custom_save"), 1);
    Tap("BackButton");
    EXPECT_TRUE(Active("SaveWarning")) << "the warning asks again";
}

TEST_F(PaintingScene, TheMainResetClearsThePaintAndTheCheckpointAndAlwaysShowsTheDeletedNotice) {
    // With nothing painted the notice shows all the same.
    Tap("ResetButton");
    world->RunFrames(3);
    EXPECT_TRUE(Active("DeletedNotice"));
    world->RunFor(1);
    // Makes sure that the notice seen after the second reset is a new one.
    ASSERT_FALSE(Active("DeletedNotice"));

    GunVisualController& visual = *Manager().gunVisualController;
    const auto pictures = [&] {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& part : visual.PaintableTextures()) out.push_back(part->GetPngData());
        return out;
    };
    // Counts the parts that have a checkpoint in the preference store. There is one key for each
    // part, so a full checkpoint equals the number of paintable parts and a cleared one is 0.
    const auto checkpoints = [&] {
        int stored = 0;
        for (const auto& part : visual.PaintableTextures())
            stored += engine::PreferenceStore::Shared().HasKey(
                          GunVisualController::PartKey(*part, CustomSkinManager::createSkinKey))
                          ? 1
                          : 0;
        return stored;
    };
    // The unpainted gun, taken before the first stroke. It is the target of the reset and, through
    // its size, the number of parts a checkpoint must hold.
    const auto clean = pictures();
    OpenColorPanel();
    Stroke();
    ASSERT_NE(pictures(), clean) << "the stroke painted";
    TapThrough("ColorBackButton", 1);
    ASSERT_EQ(checkpoints(), static_cast<int>(clean.size())) << "closing the panel took a checkpoint";

    Tap("ResetButton");
    world->RunFrames(3);
    EXPECT_TRUE(Active("DeletedNotice"));
    EXPECT_TRUE(pictures() == clean) << "the paint is cleared";
    EXPECT_EQ(checkpoints(), 0) << "the checkpoint is gone";
}

// The notices run on unscaled time; a second call restarts a notice, which is hidden 0.75 s after it.
TEST_F(PaintingScene, NoticesPlayWhileTheGameIsPausedAndRestartOnASecondCall) {
    // The time scale is shared by the whole engine, so the test puts it back to 1 at its end.
    engine::Time::SetTimeScale(0);
    Tap("ResetButton");
    world->RunFrames(2);
    ASSERT_TRUE(Active("DeletedNotice"));
    world->RunFor(0.5);
    Tap("ResetButton");
    world->RunFrames(2);
    const auto* group = GameObject::Find("DeletedNotice")->GetComponent<engine::ui::CanvasGroup>();
    // Half a second into the first showing, the second call must bring the notice back to nearly
    // full opacity, not let it go on fading.
    EXPECT_GT(group->alpha(), 0.95f);
    // About 1.2 s after the first tap and 0.7 s after the second. A timer left over from the first
    // call would have hidden the notice at 0.75 s; the restarted one does so within the next 0.1
    // s.
    world->RunFor(0.7);
    EXPECT_TRUE(Active("DeletedNotice"));
    world->RunFor(0.1);
    EXPECT_FALSE(Active("DeletedNotice"));
    engine::Time::SetTimeScale(1);
}

// One way out of the scene: the button that asks to leave, the button pressed in the warning,
// where the player ends up, and whether a skin is added on the way.
struct LeaveCase {
    const char* name;
    const char* leaveButton;
    // Only the tail of the name. The test puts "SaveWarning" in front, so "QuitButton" becomes
    // "SaveWarningQuitButton".
    const char* warningButton;
    // A pointer, so the case table stores just the address while static objects are being set up;
    // the string itself is read when the test runs.
    const std::string* scene;
    bool saves;
};
// gtest finds this overload by argument type and prints the case's name where it would otherwise
// dump the raw bytes of the struct.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds GetParam without bringing in a second ::testing::Test base, which
// PaintingScene already has through BootedGame.
class LeavingWithUnsavedPaint : public PaintingScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingWithUnsavedPaint, TheWarningRunsItsChoiceAfterAnInterstitialAndThenLeaves) {
    const LeaveCase& c = GetParam();
    OpenColorPanel();
    Stroke();
    TapThrough("ColorBackButton", 1);
    ASSERT_FALSE(Manager().IsSkinSaved());
    const size_t skins = gun->skinNames.size();
    // A count shared by all native-ad views, so it is compared with its value before the warning
    // and not with 0.
    const int blocksBefore = NativeAdsUI::openBlocksNow;

    world->RunFor(30);  // past the capping time: the warning's button shows an interstitial
    Tap(c.leaveButton);
    EXPECT_TRUE(Active("SaveWarning"));
    EXPECT_FALSE(Mediation().HasAdOnScreen()) << "no interstitial until a warning button is pressed";
    Tap(std::string("SaveWarning") + c.warningButton);
    EXPECT_EQ(Mediation().AdOnScreen(), "interstitial");
    EXPECT_EQ(gun->skinNames.size(), skins) << "the choice runs in the ad's callback";
    // The save is done before the next scene starts loading.
    ASSERT_TRUE(world->RunUntil(
        [&] {
            // Ends at whichever comes first, a new skin or a change of scene. In the saving case a
            // scene change that came first would leave the count unchanged and fail the next
            // check; in the quitting case the scene change is what ends the wait.
            return engine::SceneManager::ActiveSceneName() != GameConfig::CUSTOM_SKIN_SCENE ||
                   gun->skinNames.size() != skins;
        },
        10));
    EXPECT_EQ(gun->skinNames.size(), skins + (c.saves ? 1 : 0));
    EXPECT_TRUE(Arrives(*c.scene, 10));
    EXPECT_EQ(NativeAdsUI::openBlocksNow, blocksBefore) << "the warning's native-ad block went with it";
}

// Two cases cover both ways out and both buttons of the warning, though not all four pairings. The
// last argument makes the case name the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Cases, LeavingWithUnsavedPaint,
                         ::testing::Values(LeaveCase{"home_then_save", "BackButton", "SaveButton",
                                                     &GameConfig::HOME_SCENE, true},
                                           LeaveCase{"skins_then_quit", "SkinSceneButton", "QuitButton",
                                                     &GameConfig::SKIN_SCENE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing has been painted, so the skin counts as saved and the back button goes straight to its
// interstitial without a warning.
TEST_F(PaintingScene, WithTheSkinSavedBackGoesHomeAfterTheInterstitial) {
    Tap("BackButton");
    EXPECT_FALSE(Active("SaveWarning"));
    EXPECT_EQ(InterstitialPlacements(), std::vector<std::string>{"back_to_home"});
    EXPECT_TRUE(Arrives(GameConfig::HOME_SCENE, 10));
}

TEST_F(PaintingScene, WithTheSkinSavedTheSkinButtonLoadsTheSkinSceneAtOnce) {
    Tap("SkinSceneButton");
    EXPECT_EQ(InterstitialPlacements(), std::vector<std::string>{"btn_custom_skin"});
    EXPECT_FALSE(Active("SaveWarning"));
    EXPECT_EQ(AnalyticsCount("btn_custom_skin"), 1);
    // Given 3 seconds where the other leaving tests allow 10, which holds the button to loading
    // the scene without a long wait.
    EXPECT_TRUE(Arrives(GameConfig::SKIN_SCENE, 3));
}

// A warning turned on without an action: its buttons still show the interstitial and save, and it stays.
TEST_F(PaintingScene, AWarningWithoutAnActionStillSavesAndStaysOnScreen) {
    // Runs past the capping time, so that the warning's button is free to show an interstitial.
    world->RunFor(30);
    CustomSkinUIController::Instance->SaveWarningUiOpen({});
    world->RunFor(0.5);
    const size_t skins = gun->skinNames.size();
    Tap("SaveWarningSaveButton");
    world->RunFor(5);
    EXPECT_EQ(gun->skinNames.size(), skins + 1);
    EXPECT_TRUE(Active("SaveWarning"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GameConfig::CUSTOM_SKIN_SCENE);
}

// The second warning's buttons both close it and lift the native-ad block it set.
TEST_F(PaintingScene, TheSecondWarningLiftsItsNativeAdBlockOnEitherButton) {
    auto& native = GameObject::Create("NativeView").AddComponent<NativeAdsUI>();
    world->RunFrames(1);
    for (const char* button : {"BuySkinWarningSaveButton", "BuySkinWarningQuitButton"}) {
        int runs = 0;
        const size_t skins = gun->skinNames.size();
        CustomSkinUIController::Instance->SaveWarningWhenBuySkinUiOpen([&] { ++runs; });
        // The block is counted before a single frame has run: opening the warning sets it at once.
        EXPECT_EQ(native.OpenBlocks(), 1);
        world->RunFor(0.5);
        Tap(button);
        world->RunFor(0.5);
        EXPECT_FALSE(Active("BuySkinWarning")) << button;
        EXPECT_EQ(native.OpenBlocks(), 0) << button;
        const bool save = std::string(button) == "BuySkinWarningSaveButton";
        // Saving runs the action and adds a skin. Quitting does neither here, although the warning
        // closes and lifts its block all the same.
        EXPECT_EQ(runs, save ? 1 : 0) << button;
        EXPECT_EQ(gun->skinNames.size(), skins + (save ? 1 : 0)) << button;
    }
}

// Either warning whose save the store refuses: the player stays in the scene with the paint, the
// warning closes with its native-ad block, the leave action never runs, and the player is told.
TEST_F(PaintingScene, AWarningWhoseSaveIsRefusedKeepsThePlayerWithThePaint) {
    auto& native = GameObject::Create("NativeView").AddComponent<NativeAdsUI>();
    // Real paint is needed, since the test later expects it to be still there and still unsaved.
    OpenColorPanel();
    Stroke();
    TapThrough("ColorBackButton", 1);
    world->RunFor(30);  // past the capping time: the first warning's Save shows an interstitial
    const size_t skins = gun->skinNames.size();
    for (const std::string warning : {"SaveWarning", "BuySkinWarning"}) {
        SCOPED_TRACE(warning);
        int runs = 0;
        const auto leave = [&] { ++runs; };
        // The two warnings open through different methods but take the same kind of action, so the
        // rest of the round is shared.
        warning == "SaveWarning" ? CustomSkinUIController::Instance->SaveWarningUiOpen(leave)
                                 : CustomSkinUIController::Instance->SaveWarningWhenBuySkinUiOpen(leave);
        world->RunFor(0.5);
        ASSERT_EQ(native.OpenBlocks(), 1);
        {
            // The refusal has to last until the notice appears. The first warning saves in the
            // ad's callback, seconds after the tap, and a shorter block would let that save
            // succeed.
            RefusedWrites refused(data.File(std::string(engine::PreferenceStore::kFileName)));
            Tap(warning + "SaveButton");
            EXPECT_TRUE(world->RunUntil([] { return Active("NotSavedNotice"); }, 10));
        }
        world->RunFor(0.5);
        EXPECT_FALSE(Active(warning));
        EXPECT_EQ(native.OpenBlocks(), 0);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(gun->skinNames.size(), skins);
        EXPECT_FALSE(Manager().IsSkinSaved());
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GameConfig::CUSTOM_SKIN_SCENE);
        // Lets the notice run out. Otherwise the next round's RunUntil would find the old one at
        // once and stop before its own save had been tried.
        world->RunFor(1);
    }
}

// Opened twice, the second warning holds one native-ad block, and its dismiss lifts it.
TEST_F(PaintingScene, TheSecondWarningOpenedTwiceLiftsTheOneBlockItPlaced) {
    auto& native = GameObject::Create("NativeView").AddComponent<NativeAdsUI>();
    world->RunFrames(1);
    NativeAdsUI::BlockNative(true);  // another popup's block, which stays
    CustomSkinUIController::Instance->SaveWarningWhenBuySkinUiOpen({});
    world->RunFor(0.5);
    CustomSkinUIController::Instance->SaveWarningWhenBuySkinUiOpen({});
    world->RunFor(0.5);
    // One block from the other popup and one from the warning. If each opening placed its own,
    // this would be 3, and a single dismiss would leave one behind.
    EXPECT_EQ(native.OpenBlocks(), 2);
    Tap("BuySkinWarningQuitButton");
    world->RunFor(0.5);
    EXPECT_EQ(native.OpenBlocks(), 1);
    // Blocks are counted across all views, so the test takes back the one it placed itself.
    NativeAdsUI::BlockNative(false);
    EXPECT_EQ(native.OpenBlocks(), 0);
}

// The warning takes its action one frame after it opens.
TEST_F(PaintingScene, TheWarningArmsItsActionOneFrameAfterItOpens) {
    auto& warning = *CustomSkinUIController::Instance->saveWarningUIHandler;
    warning.TurnOn([] {});
    // No frame has run since TurnOn, and nextAction tests false while it holds nothing.
    EXPECT_FALSE(warning.nextAction);
    world->RunFrames(1);
    EXPECT_TRUE(warning.nextAction);
}

TEST_F(PaintingScene, TheFoldButtonSlidesTheMainButtonsAwayAndIgnoresATapWhileMoving) {
    auto& anim = *GameObject::Find("MainButtons")->GetComponent<TaskPanelAnim>();
    ASSERT_EQ(anim.CurrentState(), TaskPanelAnim::States::Show);
    EXPECT_TRUE(Active("DownArrow"));
    Tap("FoldButton");
    EXPECT_EQ(anim.CurrentState(), TaskPanelAnim::States::Animing);
    // This tap arrives while the row is moving. Had it been remembered, the row would turn round
    // and the state after 0.4 s would not be Hide.
    Tap("FoldButton");
    world->RunFor(0.4);
    EXPECT_EQ(anim.CurrentState(), TaskPanelAnim::States::Hide);
    EXPECT_TRUE(Active("UpArrow"));
    EXPECT_FALSE(Active("DownArrow"));
    // A function and not a stored value, because the rectangle has to be measured again after each
    // slide.
    const auto rowRect = [] {
        return GameObject::Find("MainButtons")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    };
    // x plus width is the row's right edge; at 0 or less the whole row lies to the left of the
    // screen.
    EXPECT_LE(rowRect().x + rowRect().width, 0) << "folded away, the buttons are off the screen";
    Tap("FoldButton");
    world->RunFor(0.4);
    EXPECT_EQ(anim.CurrentState(), TaskPanelAnim::States::Show);
    EXPECT_EQ(rowRect().x, 0);
}

// The tutorial of the painting scene, its hints on the overlay, pressed where no control is.
class PaintingTutorial : public PaintingScene {
  public:
    void SetUp() override {
        PaintingScene::SetUp();
        // A fixed value makes the idle hint predictable: with 0.9 the rotate hint comes up, and
        // with 0.2, used further down, the zoom hint.
        Tutorial().randomValue = [] { return 0.9f; };
    }
    static TutorialHandler_CSS& Tutorial() {
        return *GameObject::Find("Tutorial")->GetComponent<TutorialHandler_CSS>();
    }
    static bool Overlay() { return Active("TutorialCanvas/Tutorial/BlackPan"); }
    static bool Rotate() { return Overlay() && Active("TutorialCanvas/Tutorial/BlackPan/TutRotate"); }
    static bool Zoom() { return Overlay() && Active("TutorialCanvas/Tutorial/BlackPan/TutZoom"); }
    // Press and release get a frame each, so every call is one complete tap and moves the tutorial
    // on by one step at most.
    void Press() {
        InputFeed::PointerDown({540, 1500});
        world->RunFrames(1);
        InputFeed::PointerUp();
        world->RunFrames(1);
    }
    // Read from the save store and not from the handler, so it tells what a later visit will find.
    static bool Completed() { return engine::SaveStore::Shared().Load<bool>("Complete_Tut", false); }
};

TEST_F(PaintingTutorial, TheFirstVisitShowsRotateThenZoomThenStoresItsCompletionAndWatchesForIdleness) {
    EXPECT_TRUE(Rotate());
    EXPECT_FALSE(Zoom());
    Press();
    EXPECT_TRUE(Zoom());
    EXPECT_FALSE(Completed());
    Press();
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(Tutorial().InTutorial());
    // The first idle hint comes between six and seven seconds after the last press.
    world->RunFor(5.9);
    // 5.9 s stops just short of the earliest moment, and the 1.1 s that follow bring the total to
    // 7.0, the latest one. The hint may fall anywhere between.
    EXPECT_FALSE(Overlay());
    world->RunFor(1.1);
    EXPECT_TRUE(Rotate());
    // A press hides it and starts the count again.
    Press();
    EXPECT_FALSE(Overlay());
    world->RunFor(5.9);
    EXPECT_FALSE(Overlay());
    // Replaced before the next hint is due, so that the second one is the zoom hint.
    Tutorial().randomValue = [] { return 0.2f; };
    world->RunFor(1.1);
    EXPECT_TRUE(Zoom());
}

TEST_F(PaintingTutorial, AHeldFingerNeverBringsUpAnIdleHint) {
    // Two presses finish the first-run steps, after which the idle count applies.
    Press();
    Press();
    InputFeed::PointerDown({540, 1500});
    // Nearly three times the longest idle wait, all of it with the finger down.
    world->RunFor(20);
    EXPECT_FALSE(Overlay());
    InputFeed::PointerUp();
    // The count starts at the release: nothing at 5.5 s, and the hint is there by 7.5 s. Had the
    // held time counted, it would have come up at once.
    world->RunFor(5.5);
    EXPECT_FALSE(Overlay());
    world->RunFor(2);
    EXPECT_TRUE(Overlay());
}

TEST_F(PaintingTutorial, ALaterVisitSkipsTheFirstRunStepsAndHintsAfterAboutSixIdleSeconds) {
    Press();
    Press();
    ASSERT_TRUE(Open(GameConfig::HOME_SCENE));
    ASSERT_TRUE(Open(GameConfig::CUSTOM_SKIN_SCENE));
    // Opening the scene again makes a new tutorial handler, which lacks the value set in SetUp.
    Tutorial().randomValue = [] { return 0.9f; };
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(Tutorial().InTutorial());
    world->RunFor(6.5);
    EXPECT_TRUE(Rotate());
}

// The idle hint is drawn from the game's one seeded generator: seeded alike, a run shows the same hints,
// and the trace tells which one each time.
TEST_F(PaintingTutorial, IdleHintsFollowTheGamesSeededGeneratorAndAreTraced) {
    Press();
    Press();
    // Without a function of its own the handler draws from the game's generator, which is what
    // this test is about.
    Tutorial().randomValue = nullptr;
    const auto hints = [&] {
        // Seeding inside the helper puts both calls at the same starting point, so their strings
        // can be compared letter by letter.
        engine::DeviceRandom::Seed(2026);
        engine::TraceCapture trace;
        std::string shown, traced;
        for (int i = 0; i < 16; ++i) {
            world->RunFor(7);
            // A round without a hint is written as '-'. The trace can't produce that sign, so a
            // missed hint makes the two strings differ.
            shown += Rotate() ? 'R' : Zoom() ? 'Z' : '-';
            Press();
        }
        for (const auto& record : trace.Of("tutorial", "idle-hint"))
            traced += record["hint"] == "rotate" ? 'R' : 'Z';
        EXPECT_EQ(traced, shown);
        return shown;
    };
    const std::string first = hints();
    // Both kinds must occur among the 16, or a handler that kept to one hint would pass the
    // comparison of the two runs.
    EXPECT_NE(first.find('R'), std::string::npos) << first;
    EXPECT_NE(first.find('Z'), std::string::npos) << first;
    EXPECT_EQ(hints(), first);
}

// A scene change in the middle of the first-run steps leaves no handler behind on the press event.
TEST_F(PaintingTutorial, LeavingDuringTheFirstRunStepsLeavesNothingOnThePressEvent) {
    // The input manager is kept across the scene change, so its press event outlives the tutorial.
    GameObject::DontDestroyOnLoad(InputManager::Instance->gameObject());
    // Completes the rotate step and leaves the zoom step waiting for a press, which is the moment
    // when a handler could be left behind.
    Press();
    ASSERT_TRUE(Open(GameConfig::HOME_SCENE));
    ASSERT_TRUE(InputManager::Instance);
    // Two presses outside the scene. A handler still listening would take the first as the end of
    // the zoom step and store the completion.
    Press();
    Press();
    EXPECT_FALSE(Completed());
    ASSERT_TRUE(Open(GameConfig::CUSTOM_SKIN_SCENE));
    EXPECT_TRUE(Rotate()) << "the tutorial was never completed";
}

// The overlay lets taps through to the controls under it.
TEST_F(PaintingTutorial, TheOverlayNeverCatchesATapMeantForTheControls) {
    // The tap below proves something only while the overlay is up.
    ASSERT_TRUE(Rotate());
    Tap("SaveButton");
    EXPECT_EQ(AnalyticsCount("btn_custom_save"), 1);
}

}  // namespace
