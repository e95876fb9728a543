/*
 * Pins down the shared helpers of GameUtility: number and time texts, cached waits, camera and
 * pointer queries, tweened texts and blinks, link building and network status. Pure text helpers
 * are checked with tables of cases, while the rest run in a Runtime whose frames are stepped by
 * hand. Several helpers keep state between calls, such as the wait cache, the cached camera and
 * the last pointer query, so those tests depend on the order of their calls. Culture, settings,
 * time scale and reachability are set through static calls, and the culture, settings and network
 * tests put theirs back at the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "foundation/GameUtility.h"
#include "platform/device/Culture.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/input/InputFeed.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/Settings.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;
using Ozmira::GameUtility;

namespace {

// One frame at 60 per second. Timed checks allow two of these, since a wait can only end on a
// frame.
constexpr float kDt = 1.0f / 60.0f;

// Adds nothing to Component; it exists to give the wait test an object that can start coroutines.
class Runner : public Component {};

// ---- numbers -----------------------------------------------------------------------------------------

TEST(SimpleText, SuffixLadderRoundingAndDecimalComma) {
    struct Case {
        double money;
        int afterDot;
        const char* text;
    };
    // The suffix is chosen before rounding, so a value just under a step keeps the lower suffix:
    // 999950 is 999.95 thousand and prints 1000K, not 1M. Above Q the count is itself put through
    // the ladder: 2.6e30 / 1e27 = 2600, which becomes 3K and then 3KQ, and 2e60 passes the Q step
    // twice to give 2MQQ.
    const Case cases[] = {
        // The examples.
        {1500, 1, "1,5K"},
        {999.5, 1, "1000"},
        {2500000, 1, "2,5M"},
        {999, 1, "999"},
        {999999999999, 1, "1T"},  // over the single-precision 1e12
        {1e30, 1, "1KQ"},
        // Every step of the ladder.
        {1000, 1, "1K"},
        {1e6, 1, "1M"},
        {1e9, 1, "1G"},
        {1e12, 1, "1T"},
        {1e15, 1, "1P"},
        {1e18, 1, "1E"},
        {999999995904.0 * 0.9999999, 1, "1000G"},  // just under the T divisor
        {1e21, 1, "1Z"},
        {1e24, 1, "1Y"},
        {1e27, 1, "1Q"},
        {2.5e28, 1, "25Q"},
        {2.6e30, 1, "3KQ"},  // the count in front of Q has no decimals
        {2e60, 1, "2MQQ"},
        // Ties go to the even digit.
        {1250, 1, "1,2K"},
        {1750, 1, "1,8K"},
        {0.5, 1, "0"},
        {1.5, 1, "2"},
        {2.5, 1, "2"},
        {999950, 1, "1000K"},
        // Digits.
        {1234567, 3, "1,235M"},
        {123456789, 0, "123M"},
        {1000, 3, "1K"},
        {1001, 3, "1,001K"},
        // Below the ladder: whole numbers, plainly.
        {0, 1, "0"},
        {-0.3, 1, "0"},
        {-1500, 1, "-1500"},
        {-2.5, 1, "-2"},
        {-1e20, 1, "-1E+20"},
        {998.4, 1, "998"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameUtility::SimpleText(c.money, c.afterDot), c.text) << c.money;
}

// Digit counts are held to 0 through 15. With none, 1500 is 1.5 thousand, a tie that goes to the
// even 2K. With 15, 1234.5678 still prints just seven decimals, because trailing zeros are
// dropped.
TEST(SimpleText, DigitCountsOutsideTheRangeAreHeldToIt) {
    EXPECT_EQ(GameUtility::SimpleText(1500, -1), GameUtility::SimpleText(1500, 0));
    EXPECT_EQ(GameUtility::SimpleText(1500, -1), "2K");
    EXPECT_EQ(GameUtility::SimpleText(1234.5678, INT_MAX), GameUtility::SimpleText(1234.5678, 15));
    EXPECT_EQ(GameUtility::SimpleText(1234.5678, INT_MIN), "1K");
    EXPECT_EQ(GameUtility::SimpleText(1234.5678, 15), "1,2345678K");
}

TEST(SimpleText, NonFiniteNumbersGiveTheEmptyText) {
    // Infinity divided by the Q step stays infinity, so the repeated division could never bring it
    // down to a suffix; such values need an answer of their own.
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(GameUtility::SimpleText(v, 1), "") << v;
    // The largest finite value climbs the Q step eleven times and ends.
    EXPECT_EQ(GameUtility::SimpleText(std::numeric_limits<double>::max(), 1), "180GQQQQQQQQQQQ");
}

TEST(SimpleText, TheDeviceCultureDoesNotChangeTheSuffixedText) {
    for (const char* culture : {"en-US", "de-DE", "fa-IR", "de-CH"}) {
        // The culture holds for the whole process, so it is reset after the loop. The comma must
        // appear even under en-US, whose own decimal sign is a point.
        Culture::SetCurrentCulture(culture);
        EXPECT_EQ(GameUtility::SimpleText(2500000, 1), "2,5M") << "a decimal comma under " << culture;
        EXPECT_EQ(GameUtility::SimpleText(1500, 2), "1,5K") << "no trailing zeros under " << culture;
    }
    Culture::Reset();
}

TEST(SimpleText, BelowTheLadderTheDeviceNumberFormatHolds) {
    struct Case {
        const char* culture;
        const char* text;  // of -1.5e20
    };
    // Negative amounts never enter the ladder, however large, so they show the device's decimal
    // sign. The name is accepted with an underscore and in lower case, and the unknown "xx" falls
    // back to a point.
    const Case cases[] = {
        {"en-US", "-1.5E+20"}, {"de-DE", "-1,5E+20"},      {"sv_se", "-1,5E+20"},
        {"de-CH", "-1.5E+20"}, {"fa-IR", "-1\u066B5E+20"}, {"xx", "-1.5E+20"},
    };
    for (const Case& c : cases) {
        Culture::SetCurrentCulture(c.culture);
        EXPECT_EQ(GameUtility::SimpleText(-1.5e20, 1), c.text) << c.culture;
        EXPECT_EQ(GameUtility::SimpleText(-1500, 1), "-1500") << "whole numbers alike under " << c.culture;
    }
    Culture::Reset();
}

TEST(SecondToTime, HoursMinutesSecondsWithTwoDigitsEach) {
    struct Case {
        int second;
        const char* text;
    };
    // Hours do not wrap at 24: 90000 s is 25 hours. Division truncates toward zero, so each
    // nonzero part of a negative time carries its own sign: -3725 gives -1, -2 and -5. INT_MIN
    // works because the value is never negated as a whole, which would overflow.
    const Case cases[] = {
        {3725, "01:02:05"},     {90000, "25:00:00"},       {0, "00:00:00"},
        {59, "00:00:59"},       {360000, "100:00:00"},     {-5, "00:00:-05"},
        {-3725, "-01:-02:-05"}, {INT_MAX, "596523:14:07"}, {INT_MIN, "-596523:-14:-08"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameUtility::SecondToTime(c.second), c.text) << c.second;
}

TEST(RandomString, LengthAndAlphabet) {
    EXPECT_EQ(GameUtility::RandomString(0), "");
    EXPECT_EQ(GameUtility::RandomString(-4), "");
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
    std::set<char> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string s = GameUtility::RandomString(40);
        ASSERT_EQ(s.size(), 40u);
        for (const char c : s) {
            ASSERT_NE(alphabet.find(c), std::string::npos) << c;
            seen.insert(c);
        }
    }
    // 100 strings of 40 make 4000 draws. If the draws are even, the chance that some character
    // never turns up is below 1e-40, so a failure here points to the alphabet and not to bad luck.
    EXPECT_EQ(seen.size(), alphabet.size()) << "every one of the 36 characters can be drawn";
}

// ---- waits -------------------------------------------------------------------------------------------

TEST(GetWait, OneObjectPerFloatValue) {
    // The result is held by reference and compared by address: what matters is that the same
    // object comes back, not merely an equal one.
    const WaitForSeconds& a = GameUtility::GetWait(0.3f);
    EXPECT_EQ(&a, &GameUtility::GetWait(0.3f));
    EXPECT_FLOAT_EQ(a.seconds, 0.3f);
    // The very next float after 0.3 looks the same in six printed digits, so a cache keyed by text
    // would wrongly merge the two.
    const float next = std::nextafter(0.3f, 1.0f);
    EXPECT_NE(&a, &GameUtility::GetWait(next)) << "values that print alike are still two durations";
    EXPECT_EQ(&GameUtility::GetWait(0.0f), &GameUtility::GetWait(-0.0f));
    // NaN is not equal to itself, so a plain lookup would miss each time and add another entry.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(&GameUtility::GetWait(nan), &GameUtility::GetWait(-nan)) << "NaN does not grow the cache";
    // Growing the cache keeps earlier objects where they were.
    for (int i = 1; i < 2000; ++i) GameUtility::GetWait(static_cast<float>(i) * 0.001f + 10);
    // The loop asks for 1999 further durations, from 10.001 to 11.999. Callers hold plain
    // references, possibly across a suspended wait, so an entry that moved would leave them
    // dangling.
    EXPECT_EQ(&a, &GameUtility::GetWait(0.3f));
    EXPECT_FLOAT_EQ(a.seconds, 0.3f);
}

// Writes the game time at which the wait ended. The coroutine keeps only a reference to the stamp,
// so the caller's variable must outlive the routine.
Routine WaitThenStamp(float seconds, double& stamp) {
    co_await GameUtility::GetWait(seconds);
    stamp = Time::TimeSinceStart();
}

// The start moment must belong to the waiting routine and not to the shared object. The first
// starts at 0 and ends at 0.5, the second starts at 0.25 and ends at 0.75, and the third starts at
// about 0.35 and ends half a game second later although the clock then runs at half speed. A stamp
// still at -1 means that the routine never resumed.
TEST(GetWait, OneSharedWaitServesRoutinesStartedAtDifferentTimes) {
    Runtime world;
    auto& runner = GameObject::Create("Runner").AddComponent<Runner>();
    double first = -1, second = -1, third = -1;
    runner.StartCoroutine(WaitThenStamp(0.5f, first));
    world.RunFor(0.25);
    runner.StartCoroutine(WaitThenStamp(0.5f, second));
    world.RunFor(0.1);
    Time::SetTimeScale(0.5f);  // scaled time: from here a second of game time takes two
    runner.StartCoroutine(WaitThenStamp(0.5f, third));
    const double thirdStart = Time::TimeSinceStart();
    world.RunFor(3);
    EXPECT_NEAR(first, 0.5, 2 * kDt);
    EXPECT_NEAR(second, 0.75, 2 * kDt);
    EXPECT_NEAR(third, thirdStart + 0.5, 2 * kDt);
}

// ---- camera and pointer ------------------------------------------------------------------------------

Camera& MainCamera(const std::string& name) {
    // The tag marks the object as a main camera. The view size is left at its default, and the
    // position 10 units before the plane z = 0 is what the canvas element test works from.
    auto& object = GameObject::Create(name);
    object.SetTag(Camera::kMainCameraTag);
    object.transform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.orthographic = true;
    return camera;
}

TEST(CachedCamera, FollowsTheMainCameraAcrossSceneChanges) {
    Runtime world;
    SceneManager::Register("UtilityCameraSceneA", [] { MainCamera("CameraA"); });
    SceneManager::Register("UtilityCameraSceneB", [] { MainCamera("CameraB"); });
    SceneManager::Register("UtilityNoCameraScene", [] {});

    ASSERT_TRUE(world.LoadSceneNow("UtilityCameraSceneA"));
    Camera* a = GameUtility::Camera();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->gameObject().name(), "CameraA");
    // A second main camera does not replace the cached one while it lives.
    auto& other = MainCamera("Other");
    // Placed first among the roots, where a fresh lookup in scene order would meet it before
    // CameraA. Getting CameraA back therefore shows that the cached pointer was used.
    other.gameObject().transform().SetSiblingIndex(0);
    EXPECT_EQ(GameUtility::Camera(), a);

    ASSERT_TRUE(world.LoadSceneNow("UtilityCameraSceneB"));
    world.Step(kDt);
    Camera* b = GameUtility::Camera();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->gameObject().name(), "CameraB") << "the old scene's camera is gone";

    ASSERT_TRUE(world.LoadSceneNow("UtilityNoCameraScene"));
    world.Step(kDt);
    // With no main camera left the answer is null, not a pointer to the camera of the scene
    // before.
    EXPECT_EQ(GameUtility::Camera(), nullptr);
}

// A full-screen canvas with one image on the "UI" layer at the left and one on the default layer at the
// right.
struct Pointer : ::testing::Test {
    Runtime world;
    void SetUp() override {
        auto& canvas = GameObject::Create("Canvas");
        canvas.SetLayer(Layers::UI);
        canvas.AddComponent<ui::Canvas>();
        canvas.AddComponent<ui::RectTransform>().Stretch();
        // Places are measured from the centre of the 1080 by 1920 canvas, at pixel (540, 960). The
        // button is thus centred on (240, 960) and the decal on (840, 960), each 200 pixels wide;
        // the points tested below follow from this.
        Widget("Button", &canvas, Layers::UI, {-300, 0});
        Widget("Decal", &canvas, Layers::Default, {300, 0});
        world.Step(kDt);
    }
    static void Widget(const char* name, GameObject* parent, int layer, Vec2 at) {
        auto& object = GameObject::Create(name, &parent->transform());
        object.SetLayer(layer);
        object.AddComponent<ui::RectTransform>().Place(at, {200, 200});
        object.AddComponent<ui::Image>();
    }
    void PointAt(Vec2 p) {
        InputFeed::PointerMove(p);
        // The move is only fed in; a frame has to run before the queries are asked about the new
        // position.
        world.Step(kDt);
    }
};

TEST_F(Pointer, OnlyTheUiLayerCountsAsOverTheUi) {
    struct Case {
        const char* where;
        Vec2 point;
        bool overUiElement;
        bool overAnything;
    };
    // The last point lies on the canvas, which is on the UI layer itself but carries no image, so
    // it must not count as a hit.
    const Case cases[] = {
        {"on the UI-layer image", {240, 960}, true, true},
        {"on the default-layer image", {840, 960}, false, true},
        {"on nothing", {540, 200}, false, false},
    };
    for (const Case& c : cases) {
        PointAt(c.point);
        EXPECT_EQ(GameUtility::IsPointerOverUIElement(), c.overUiElement) << c.where;
        EXPECT_EQ(GameUtility::IsOverUi(), c.overAnything) << c.where;
        EXPECT_EQ(GameUtility::IsPointerOverUIObject(), c.overAnything) << c.where;
        // These two expose what the latest query left behind, so they are read after the calls
        // above. In the last case the list must be empty again although the case before it had a
        // hit.
        EXPECT_EQ(GameUtility::eventDataCurrentPosition().position, c.point) << c.where;
        EXPECT_EQ(GameUtility::results().size(), c.overAnything ? 1u : 0u) << c.where;
    }
}

TEST_F(Pointer, AnyUiLayerHitInAListCounts) {
    PointAt({840, 960});
    // Taken as a copy, so the decal's hit stays in this list when the pointer moves on and the
    // next query runs.
    auto hits = GameUtility::GetEventSystemRaycastResults();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FALSE(GameUtility::IsPointerOverUIElement(hits));
    PointAt({240, 960});
    const auto ui = GameUtility::GetEventSystemRaycastResults();
    // The button's hit goes behind the decal's, so the check has to look past a first entry on
    // another layer. The pointer's present position plays no part: the given list alone decides.
    hits.insert(hits.end(), ui.begin(), ui.end());
    EXPECT_TRUE(GameUtility::IsPointerOverUIElement(hits));
    EXPECT_FALSE(GameUtility::IsPointerOverUIElement({}));
}

TEST(CanvasElement, ScreenPointCarriedOntoTheElementsPlane) {
    Runtime world;
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::RectTransform>().Stretch();
    auto& centre = GameObject::Create("Centre", &canvas.transform()).AddComponent<ui::RectTransform>();
    centre.Place({0, 0}, {10, 10});
    auto& corner = GameObject::Create("Corner", &canvas.transform()).AddComponent<ui::RectTransform>();
    // Half the canvas size away from the centre, which is the top right corner.
    corner.Place({540, 960}, {10, 10});

    // Without a camera the screen point itself.
    EXPECT_EQ(GameUtility::GetWorldPositionOfCanvasElement(corner), (Vec2{1080, 1920}));
    // Through an orthographic main camera 10 units in front of the canvas plane: 5 units of half height
    // over 960 pixels.
    MainCamera("Main");
    const Vec2 c = GameUtility::GetWorldPositionOfCanvasElement(centre);
    EXPECT_NEAR(c.x, 0, 1e-4);
    EXPECT_NEAR(c.y, 0, 1e-4);
    const Vec2 k = GameUtility::GetWorldPositionOfCanvasElement(corner);
    // One pixel is 5 / 960 of a unit, so 540 pixels sideways are 2.8125 units and 960 pixels up
    // are 5.
    EXPECT_NEAR(k.x, 5 * 1080.0f / 1920.0f, 1e-3);
    EXPECT_NEAR(k.y, 5, 1e-3);
}

// ---- the counting text ---------------------------------------------------------------------------------

TEST(RewardTxtAnim, CountsOnUnscaledTimeAndCallsBackOnce) {
    Runtime world;
    auto& text = GameObject::Create("Reward").AddComponent<ui::Text>();
    int ended = 0;
    // A tween on scaled time would stay at its start value here, so any progress shows that it
    // counts unscaled time.
    Time::SetTimeScale(0);
    const Tween tween = GameUtility::RewardTxtAnim(
        text, 0, 3000, 1, [&] { ++ended; }, Ease::Linear);
    world.RunFor(0.5);
    const std::string halfway = text.text();
    EXPECT_NE(halfway, "") << "counted while the time scale is 0";
    EXPECT_NE(halfway, "3K");
    // Brings the total to 1.1 s, past the one-second length, so the end value and the single
    // callback are both due.
    world.RunFor(0.6);
    EXPECT_EQ(text.text(), "3K");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST(RewardTxtAnim, WritesTheValueRoundedHalfToEven) {
    Runtime world;
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{2.5, "2"}, Case{3.5, "4"}, Case{1499.5, "1,5K"}, Case{-0.5, "0"}}) {
        auto& text = GameObject::Create("Reward").AddComponent<ui::Text>();
        // Start and end are the same, which leaves only the rounding and the writing to be tested.
        // Ties go to the even number, 2.5 to 2 and 3.5 to 4, and -0.5 becomes 0 without a minus
        // sign.
        GameUtility::RewardTxtAnim(text, c.value, c.value, 0.1f);
        world.RunFor(0.2);
        EXPECT_EQ(text.text(), c.text) << c.value;
    }
}

TEST(RewardTxtAnim, DiesQuietlyWithItsLabel) {
    Runtime world;
    auto& text = GameObject::Create("Reward").AddComponent<ui::Text>();
    int ended = 0;
    const Tween tween = GameUtility::RewardTxtAnim(text, 0, 100, 1, [&] { ++ended; });
    world.RunFor(0.3);
    // Destroyed 0.3 s into a one-second count, while the tween still has values to write. It must
    // stop by itself, and since the count never finished the callback stays silent.
    GameObject::Destroy(text.gameObject());
    world.RunFor(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(ended, 0);
}

// ---- blinks ------------------------------------------------------------------------------------------

constexpr Color kOld{0, 0, 1, 1};
// Blue and red share no colour channel, so the red channel alone tells how far a blink has faded.
constexpr Color kRed{1, 0, 0, 1};

TEST(BlinkByTween, LightsAtOnceThenTweensBackAndCallsBack) {
    Runtime world;
    auto material = std::make_shared<Material>();
    int firstEnded = 0, secondEnded = 0;
    GameUtility::BlinkByTween(material, kOld, kRed, 2, 0.5f, [&] { ++firstEnded; });
    EXPECT_EQ(material->color(), (Color{2, 0, 0, 2})) << "all four channels times the intensity";
    world.RunFor(0.2);
    // A second blink completes the first without its callback.
    GameUtility::BlinkByTween(material, kOld, kRed, 3, 0.5f, [&] { ++secondEnded; });
    EXPECT_EQ(material->color(), (Color{3, 0, 0, 3}));
    world.RunFor(0.6);
    EXPECT_EQ(material->color(), kOld);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(secondEnded, 1);
    // Null is accepted and gives a tween that is not running.
    EXPECT_FALSE(GameUtility::BlinkByTween(nullptr, kOld, kRed, 2, 0.5f).IsActive());
}

TEST(Blink2DByTween, ASecondBlinkKillsTheFirstWhereItStands) {
    Runtime world;
    auto& sprite = GameObject::Create("Flash").AddComponent<SpriteRenderer>();
    int firstCompleted = 0;
    GameUtility::Blink2DByTween(&sprite, kOld, kRed, 2, 0.5f).OnComplete([&] { ++firstCompleted; });
    EXPECT_EQ(sprite.color(), (Color{2, 0, 0, 2})) << "all four channels times the intensity";
    world.RunFor(0.25);
    const Color halfway = sprite.color();
    EXPECT_GT(halfway.r, kOld.r);
    EXPECT_LT(halfway.r, 2.0f);
    // The first is killed, not completed.
    auto second = GameUtility::Blink2DByTween(&sprite, kOld, kRed, 3, 0.5f);
    EXPECT_EQ(sprite.color(), (Color{3, 0, 0, 3}));
    // One active tween means that the first is really gone. Two left running would both write the
    // sprite's colour in each frame.
    EXPECT_EQ(TweenEngine::ActiveCount(), 1u);
    world.RunFor(0.6);
    EXPECT_EQ(sprite.color(), kOld);
    EXPECT_EQ(firstCompleted, 0);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(GameUtility::Blink2DByTween(nullptr, kOld, kRed, 2, 0.5f).IsActive());
}

TEST(Blink2DByTween, DiesQuietlyWithItsRenderer) {
    Runtime world;
    auto& object = GameObject::Create("Flash");
    // The helper gets a raw pointer, which does not keep the renderer alive, so the tween has to
    // end when the object goes, well before its 0.5 s are over.
    auto tween = GameUtility::Blink2DByTween(&object.AddComponent<SpriteRenderer>(), kOld, kRed, 2, 0.5f);
    world.RunFrames(2);
    GameObject::Destroy(object);
    world.RunFor(0.6);
    EXPECT_FALSE(tween.IsActive());
}

TEST(ChangeMaterial, FadesWhileAlphaHoldsThenRestores) {
    Runtime world;
    world.Step(kDt);
    auto material = std::make_shared<Material>();
    GameUtility::ChangeMaterial(material, kOld, Color{1, 1, 1, 1}, 2, 0.5f);
    // With a duration of 0.5 the clamped alpha, 2 x timer / 0.5, falls under 1 once the timer is
    // below 0.25. The check at 0.1 s still finds the full colour, and the one at 0.6 s finds the
    // old one.
    world.RunFor(0.1);
    EXPECT_EQ(material->color(), (Color{1, 1, 1, 1})) << "2 x timer / duration is clamped to 1";
    world.RunFor(0.5);
    EXPECT_EQ(material->color(), kOld) << "restored once the alpha dropped under 1";
}

// A cancelled blink leaves the material in its lit colour for good, so whoever cancels has to put
// the colour back.
TEST(ChangeMaterial, ACancelEndsItWithoutRestoring) {
    Runtime world;
    world.Step(kDt);
    auto material = std::make_shared<Material>();
    std::stop_source stop;
    GameUtility::ChangeMaterial(material, kOld, Color{1, 1, 1, 1}, 2, 0.5f, stop.get_token());
    world.RunFor(0.1);
    stop.request_stop();
    world.RunFor(1);
    EXPECT_EQ(material->color(), (Color{1, 1, 1, 1}));
}

TEST(ChangeMaterial, ATimeScaleOfZeroHoldsTheBlinkWithoutSpinning) {
    Runtime world;
    world.Step(kDt);
    Time::SetTimeScale(0);
    // Run after the scale is set, so that the blink starts in a frame of zero length. Its timer
    // then cannot fall, and a loop that did not give up control between checks would never return.
    world.Step(kDt);
    auto material = std::make_shared<Material>();
    GameUtility::ChangeMaterial(material, kOld, Color{1, 1, 1, 1}, 2, 0.5f);
    world.RunFor(1);
    EXPECT_EQ(material->color(), (Color{1, 1, 1, 1})) << "no frame time, no progress";
    Time::SetTimeScale(1);
    world.RunFor(0.6);
    EXPECT_EQ(material->color(), kOld);
}

TEST(ChangeMaterial, AMaterialThatGoesAwayEndsIt) {
    Runtime world;
    world.Step(kDt);
    auto material = std::make_shared<Material>();
    GameUtility::ChangeMaterial(material, kOld, Color{1, 1, 1, 1}, 2, 0.5f);
    // The one active tween is the delay between two updates. It is counted first so that the zero
    // at the end means it was cleared, not that it never existed.
    ASSERT_EQ(TweenEngine::ActiveCount(), 1u) << "the blink waits on its delay";
    const std::weak_ptr<Material> gone = material;
    material.reset();
    // The test held the only strong reference, so an expired pointer proves that the waiting blink
    // holds none.
    EXPECT_TRUE(gone.expired()) << "the blink does not keep the material alive";
    world.RunFor(1);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u) << "no delay is left waiting";
}

// ---- links and the network -----------------------------------------------------------------------------

TEST(MyEscapeURL, FormEncodingWithSpacesAsPercent20) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A space becomes %20 and not the plus sign usual in form encoding, while a real plus is still
    // escaped as %2B. As in form encoding, the asterisk stays and the tilde is escaped. Text
    // outside ASCII is escaped byte by byte, so the two UTF-8 bytes of one letter give two
    // escapes.
    const Case cases[] = {
        {"", ""},
        {"My Subject", "My%20Subject"},
        {"a+b", "a%2Bb"},
        {"x&y=z?#", "x%26y%3Dz%3F%23"},
        {"-_.*~", "-_.*%7E"},
        {"\r\n", "%0D%0A"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameUtility::MyEscapeURL(c.in), c.out) << c.in;
}

TEST(SendEmail, OpensAMailLinkToTheConfiguredAddress) {
    Settings settings;
    settings.Set("support.mail", std::string("help@example.org"));
    Settings::SetCurrent(settings);
    TraceCapture trace;
    GameUtility::SendEmail();
    const auto opened = trace.Of("application", "open-url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(
        opened[0]["url"],
        "mailto:help@example.org?subject=My%20Subject&body=My%20Body%0D%0AFull%20of%20non-escaped%20chars");

    // Empty settings have no address: this logs a warning, yet the mail link is still opened with
    // the recipient left blank. It also removes the address set above.
    Settings::SetCurrent(Settings());
    LogCapture log;
    GameUtility::SendEmail();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "support.mail"));
    // rfind with position 0 can only match at the very start, so a result of 0 means that the link
    // begins with this text.
    EXPECT_EQ(
        trace.Of("application", "open-url").back()["url"].get<std::string>().rfind("mailto:?subject=", 0),
        0u);
}

TEST(Reachability, AnyNetworkCountsAsInternet) {
    struct Case {
        NetworkReachability network;
        const char* status;
    };
    const Case cases[] = {
        {NetworkReachability::NotReachable, "NoInternet"},
        {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableInternet"},
        {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableInternet"},
    };
    for (const Case& c : cases) {
        // Forces the network state that both helpers read: carrier data and a local network give
        // the same status, and only NotReachable counts as offline. The forced state is dropped
        // after the loop.
        Network::SetReachability(c.network);
        EXPECT_EQ(GameUtility::GetRuntimeInternetStatus(), c.status);
        EXPECT_EQ(GameUtility::IsInternetReachable(), c.network != NetworkReachability::NotReachable);
    }
    Network::Reset();
}

}  // namespace
