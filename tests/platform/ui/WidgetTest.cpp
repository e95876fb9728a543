/*
 * Checks images, toggles, sliders, dropdowns and scroll rects through their public calls and
 * through simulated pointer input. Each interactive group has a fixture that builds the widget and
 * collects its reported changes in a list, so a test can check both the final state and which
 * notifications were sent, in what order. Expected positions follow from the fixture's screen
 * centre (540, 960) and the sizes given to the builders. Input fed by hand needs a Frame before
 * its result can be checked.
 */
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

// ---- images -----------------------------------------------------------------------------------

TEST(Images, ShowSpritesAndTexturesTheyShareWithOthers) {
    // Nothing is tapped here, so a bare world without input or an event system is enough.
    World world;
    auto texture = std::make_shared<Texture2D>(64, 32);
    // The sprite covers 48 x 32 of the 64 x 32 texture, so the native size checked below has to
    // come from the sprite's rectangle and not from the whole texture.
    auto sprite = std::make_shared<const Sprite>(*Sprite::Create(texture, {8, 0, 48, 32}, {0.5f, 0.5f}));
    auto& object = GameObject::Create("Icon");
    auto& rect = object.AddComponent<RectTransform>();
    auto& image = object.AddComponent<Image>();
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta(), (Vec2{100, 100})) << "no sprite, no native size";
    image.SetSprite(sprite);
    image.SetNativeSize();
    EXPECT_EQ(image.sprite(), sprite);
    EXPECT_EQ(rect.sizeDelta(), (Vec2{48, 32}));

    auto& feed = GameObject::Create("Feed").AddComponent<RawImage>();
    feed.SetTexture(texture);
    EXPECT_EQ(feed.texture().get(), texture.get());
    EXPECT_EQ(feed.uvRect, (Rect{0, 0, 1, 1}));
}

// ---- toggles ----------------------------------------------------------------------------------

class Toggles : public UiFixture {
  protected:
    // The starting value is set silently and the group joined before the listeners are subscribed,
    // so building a toggle in its starting state adds nothing to the log. What the log holds comes
    // from later steps.
    Toggle& MakeToggle(const std::string& name, Vec2 at, ToggleGroup* group = nullptr, bool on = false) {
        auto& toggle = MakeBox(name, canvas, at, {100, 100}).AddComponent<Toggle>();
        toggle.SetIsOnWithoutNotify(on);
        if (group) toggle.SetGroup(group);
        toggle.onValueChanged.Subscribe([this, name](bool v) { log.push_back(name + (v ? " on" : " off")); });
        toggle.onClick.Subscribe([this, name] { log.push_back(name + " click"); });
        return toggle;
    }

    GameObject& canvas = MakeCanvas("C");
    std::vector<std::string> log;
};

// The value listener runs before the click listener, so code that handles a click can already read
// the new value.
TEST_F(Toggles, AClickFlipsTheValueThenReportsTheClick) {
    auto& t = MakeToggle("T", {});
    Tap(AtCentre());
    EXPECT_TRUE(t.isOn());
    Tap(AtCentre());
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"T on", "T click", "T off", "T click"}));
}

// The second SetIsOn(true) changes nothing and reports nothing, and the last call changes the
// value silently. One entry is left from three calls.
TEST_F(Toggles, ChangesByCodeReportTheValueButNoClick) {
    auto& t = MakeToggle("T", {});
    t.SetIsOn(true);
    t.SetIsOn(true);
    t.SetIsOnWithoutNotify(false);
    EXPECT_EQ(log, std::vector<std::string>{"T on"});
    EXPECT_FALSE(t.isOn());
}

// The toggle being switched off reports before the one switched on, and the click comes last. The
// log is cleared after the first frame so that only the tap's entries are compared.
TEST_F(Toggles, AGroupTurnsTheOtherToggleOffWhenOneIsClicked) {
    auto& group = canvas.AddComponent<ToggleGroup>();
    auto& a = MakeToggle("A", {-200, 0}, &group, true);
    auto& b = MakeToggle("B", {200, 0}, &group);
    Frame();
    log.clear();
    Tap(AtCentre({200, 0}));
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"A off", "B on", "B click"}));
}

// With allowSwitchOff unset, neither a tap nor SetIsOn(false) can turn off the only toggle that is
// on. The refused changes send no value report; the tap still logs its click, while the call by
// code logs nothing. Once allowSwitchOff is set, the same tap turns the toggle off.
TEST_F(Toggles, AGroupThatMayNotBeEmptyKeepsItsLastToggleOnButTheClickIsReported) {
    auto& group = canvas.AddComponent<ToggleGroup>();
    auto& a = MakeToggle("A", {}, &group, true);
    Frame();
    Tap(AtCentre());
    EXPECT_TRUE(a.isOn());
    a.SetIsOn(false);
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(log, std::vector<std::string>{"A click"});

    group.allowSwitchOff = true;
    Tap(AtCentre());
    EXPECT_FALSE(a.isOn());
}

// No frame runs here: the group switches A off within the call on B. The silence covers A as well,
// although A was not the toggle being set.
TEST_F(Toggles, TurningOnWithoutNoticeStillKeepsTheGroupExclusiveSilently) {
    auto& group = canvas.AddComponent<ToggleGroup>();
    auto& a = MakeToggle("A", {-200, 0}, &group, true);
    auto& b = MakeToggle("B", {200, 0}, &group);
    b.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(log.empty());
}

// Both toggles start off and stay so until a frame runs. The group then turns on the first one,
// and unlike a silent change this is reported.
TEST_F(Toggles, AGroupThatMayNotBeEmptyTurnsItsFirstToggleOnAtItsFirstFrame) {
    auto& group = canvas.AddComponent<ToggleGroup>();
    auto& a = MakeToggle("A", {-200, 0}, &group);
    auto& b = MakeToggle("B", {200, 0}, &group);
    EXPECT_FALSE(a.isOn());
    Frame();
    EXPECT_TRUE(a.isOn());
    EXPECT_FALSE(b.isOn());
    EXPECT_EQ(log, std::vector<std::string>{"A on"});
}

// The first frame turns A on, which leaves both toggles on once B is set while the group is
// disabled. Enabling the group again settles this at once, without a frame: A stays on and only B
// reports a change.
TEST_F(Toggles, AGroupEnabledWithSeveralTogglesOnKeepsOnlyTheFirst) {
    auto& group = canvas.AddComponent<ToggleGroup>();
    auto& a = MakeToggle("A", {-200, 0}, &group);
    auto& b = MakeToggle("B", {200, 0}, &group);
    Frame();
    log.clear();
    group.SetEnabled(false);
    b.SetIsOn(true);  // a disabled group does not interfere
    EXPECT_TRUE(a.isOn() && b.isOn());
    group.SetEnabled(true);
    EXPECT_TRUE(a.isOn());
    EXPECT_FALSE(b.isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"B on", "B off"}));
}

// The toggle that comes back wins over the one already on, even though A was added first. This
// differs from enabling a group, where the first toggle that is on is kept.
TEST_F(Toggles, AnInactiveToggleLeavesTheGroupAndTakesOverWhenItComesBackOn) {
    auto& group = canvas.AddComponent<ToggleGroup>();
    auto& a = MakeToggle("A", {-200, 0}, &group, true);
    auto& b = MakeToggle("B", {200, 0}, &group);
    Frame();
    b.gameObject().SetActive(false);
    b.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(a.isOn()) << "an inactive toggle does not count";
    b.gameObject().SetActive(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
}

// Setting interactable to false stops taps but not code: SetIsOn(false) still works and is
// reported. The checkmark's alpha is 1 while the toggle is on and 0 while it is off.
TEST_F(Toggles, ALockedToggleIgnoresClicksAndItsCheckmarkFollowsTheValue) {
    auto& t = MakeToggle("T", {});
    auto& mark = MakeBox("Mark", t.gameObject(), {}, {50, 50});
    // The mark lies over the middle of the toggle, where the tap lands. Taking it out of raycasts
    // keeps it from receiving the tap in the toggle's place.
    mark.GetComponent<Image>()->raycastTarget = false;
    t.graphic = mark.GetComponent<Image>()->HandleAs<Graphic>();
    t.SetIsOn(true);
    EXPECT_EQ(mark.GetComponent<Image>()->color().a, 1);
    t.interactable = false;
    Tap(AtCentre());
    EXPECT_TRUE(t.isOn());
    t.SetIsOn(false);
    EXPECT_EQ(mark.GetComponent<Image>()->color().a, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"T on", "T off"}));
}

// ---- sliders ----------------------------------------------------------------------------------

struct SliderCase {
    // The range is applied before the input is set, and expected is compared exactly, without a
    // tolerance.
    float min, max;
    bool whole;
    float input;
    float expected;
};

class SliderValues : public UiFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, ClampsAndRounds) {
    const SliderCase& c = GetParam();
    auto& slider = MakeBox("S", MakeCanvas("C"), {}, {400, 40}).AddComponent<Slider>();
    slider.SetMaxValue(c.max);
    slider.SetMinValue(c.min);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.input);
    EXPECT_EQ(slider.value(), c.expected);
}

// Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The case at 1.3 requires the
// upper limit to come back bit for bit, and NAN ends at 0, the low end of its range, instead of
// being stored.
INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(SliderCase{0, 1, false, 0.25f, 0.25f},
                                           SliderCase{0, 1, false, 2, 1}, SliderCase{0, 1, false, -1, 0},
                                           SliderCase{0, 1.3f, false, 1.3f, 1.3f},
                                           SliderCase{0, 10, true, 3.4f, 3}, SliderCase{0, 10, true, 2.5f, 2},
                                           SliderCase{0, 10, true, 3.5f, 4}, SliderCase{0, 10, true, 11, 10},
                                           SliderCase{-5, 5, false, -7, -5},
                                           SliderCase{0, 1, false, NAN, 0}));

class Sliders : public UiFixture {
  protected:
    // The listener is attached before the slider is returned, so values holds the reported changes
    // from the first call a test makes.
    Slider& MakeSlider() {
        auto& slider = MakeBox("Shake", MakeCanvas("C"), {}, {400, 40}).AddComponent<Slider>();
        slider.onValueChanged.Subscribe([this](float v) { values.push_back(v); });
        return slider;
    }
    std::vector<float> values;
};

// The first 0.5 is reported and its repeat is not. The value then goes silently to 0.8, and a
// maximum of 0.6 pulls it down to 0.6, which is reported. Raising the maximum to 2 leaves the
// value alone, so the normalised value is 0.6 / 2 = 0.3.
TEST_F(Sliders, ReportsOnlyChangesAndARangeThatClampsTheValue) {
    auto& s = MakeSlider();
    s.SetValue(0.5f);
    s.SetValue(0.5f);
    s.SetValueWithoutNotify(0.8f);
    s.SetMaxValue(0.6f);
    s.SetMaxValue(2);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.6f}));
    EXPECT_EQ(s.value(), 0.6f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.3f);
}

// With both ends of the range at 0, dividing by its length would be 0 / 0; the result has to be a
// plain 0 instead of NAN.
TEST_F(Sliders, AnEmptyRangeHasNormalisedValueZero) {
    auto& s = MakeSlider();
    s.SetMaxValue(0);
    EXPECT_EQ(s.normalizedValue(), 0);
}

// A press at x 440 is 100 of 400 units along, so 0.25 of the range. Moving to 443 gives 103 / 400
// = 0.2575, and 900 lies past the right end and is held at the maximum. Each of these three steps
// reports once; the release adds no report.
TEST_F(Sliders, PressingAndDraggingSetsTheValueAlongTheSlider) {
    auto& s = MakeSlider();
    s.SetMaxValue(1.3f);
    // The slider spans x 340 .. 740.
    InputFeed::PointerDown({440, 960});
    Frame();
    EXPECT_FLOAT_EQ(s.value(), 0.25f * 1.3f) << "a press sets the value at once";
    InputFeed::PointerMove({443, 960});
    Frame();
    EXPECT_FLOAT_EQ(s.value(), 0.2575f * 1.3f) << "the drag follows without a threshold";
    InputFeed::PointerMove({900, 960});
    Frame();
    EXPECT_FLOAT_EQ(s.value(), 1.3f);
    InputFeed::PointerUp();
    Frame();
    EXPECT_EQ(values.size(), 3u);
}

// Two separate ways of shutting out a tap are checked in turn. A tap at x 640 would otherwise set
// (640 - 340) / 400 = 0.75. Raycasts are let through again before interactable is cleared, so the
// second tap tests that flag alone.
TEST_F(Sliders, AGroupThatBlocksNoRaycastsMakesTheSliderUntouchable) {
    auto& s = MakeSlider();
    s.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap({640, 960});
    EXPECT_EQ(s.value(), 0);
    s.gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
    s.interactable = false;
    Tap({640, 960});
    EXPECT_EQ(s.value(), 0);
}

// At 0.75 the fill ends at three quarters of the 400 wide slider, which makes it 300 wide, and the
// handle's pivot sits at the same point, x 640.
TEST_F(Sliders, TheFillAndHandleFollowTheValue) {
    auto& s = MakeSlider();
    auto& fill = GameObject::Create("Fill", &s.transform());
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.Stretch();
    auto& handle = GameObject::Create("Handle", &s.transform());
    auto& handleRect = handle.AddComponent<RectTransform>();
    s.fillRect = fillRect.HandleAs<RectTransform>();
    s.handleRect = handleRect.HandleAs<RectTransform>();
    s.SetValue(0.75f);
    EXPECT_EQ(fillRect.anchorMax().x, 0.75f);
    EXPECT_EQ(fillRect.ScreenRect().width, 300);
    EXPECT_EQ(handleRect.ScreenPivot().x, 340 + 300);
}

// ---- dropdowns --------------------------------------------------------------------------------

class Dropdowns : public UiFixture {
  protected:
    // The caption covers the whole box, so its image and its text are both taken out of raycasts.
    // Otherwise a tap at the centre could land on the caption and not on the dropdown.
    Dropdown& MakeDropdown() {
        auto& canvas = MakeCanvas("Canvas");
        auto& d = MakeBox("Labels", canvas, {}, {300, 60}).AddComponent<Dropdown>();
        auto& caption = MakeBox("Caption", d.gameObject(), {}, {300, 60});
        caption.GetComponent<Image>()->raycastTarget = false;
        d.captionText = caption.AddComponent<Text>().HandleAs<Text>();
        d.captionText->raycastTarget = false;
        d.onValueChanged.Subscribe([this](int v) { values.push_back(v); });
        return d;
    }
    std::vector<int> values;
};

// With three options 7 is clamped to the last index, 2, and -3 to 0. Adding options updates the
// caption even though the value stays 0. Only the change to 2 is reported: the attempt without
// options and the repeated 2 change nothing, and the step to 0 is silent.
TEST_F(Dropdowns, TheValueStaysWithinTheOptionsAndTheCaptionShowsIt) {
    auto& d = MakeDropdown();
    d.SetValue(2);
    EXPECT_EQ(d.value(), 0) << "no options: nothing to choose";
    d.AddOptions(std::vector<std::string>{"Tiger", "Skull", "Flame"});
    EXPECT_EQ(d.captionText->text(), "Tiger");
    d.SetValue(7);
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(d.captionText->text(), "Flame");
    d.SetValue(2);
    d.SetValueWithoutNotify(-3);
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(values, std::vector<int>{2});
    d.ClearOptions();
    EXPECT_EQ(d.captionText->text(), "");
}

// Item names count from 0, so "Item 2" is the third option. The box is 60 high and centred at y
// 960, so its lower edge is at 930 and a list below it has a smaller y. Further frames run after
// the tap, before the list object is expected to be gone.
TEST_F(Dropdowns, AClickOpensTheListAndAnItemChoosesItsOption) {
    auto& d = MakeDropdown();
    d.AddOptions(std::vector<std::string>{"Tiger", "Skull", "Flame"});
    Tap(AtCentre());
    ASSERT_TRUE(d.IsExpanded());
    GameObject* item = GameObject::Find("Canvas/Dropdown List/Item 2");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetComponent<Text>()->text(), "Flame");
    EXPECT_TRUE(item->GetComponent<RectTransform>()->ScreenRect().y < 960 - 30) << "the list opens below";
    ASSERT_TRUE(TapWidget(*item));
    Frame(2);
    EXPECT_FALSE(d.IsExpanded());
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(values, std::vector<int>{2});
}

// The box spans x 390 to 690 and y 930 to 990, so the tap at (50, 1800) is well clear of it. The
// Blocker object has to disappear with the list.
TEST_F(Dropdowns, AClickBesideTheOpenListClosesItWithoutAChoice) {
    auto& d = MakeDropdown();
    d.AddOptions(std::vector<std::string>{"Tiger", "Skull"});
    Tap(AtCentre());
    ASSERT_TRUE(d.IsExpanded());
    Tap({50, 1800});
    Frame();
    EXPECT_FALSE(d.IsExpanded());
    EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
    EXPECT_TRUE(values.empty());
}

// ---- scroll rects -----------------------------------------------------------------------------

class Scrolling : public UiFixture {
  protected:
    // A 400 x 400 view at the screen's centre over a 400 x 1000 column whose top is at the view's top.
    void SetUp() override {
        // The column's anchor and pivot are both at the top centre, so an anchored position of (0,
        // 0) means that the two tops meet and a positive y means the column has moved up. It can
        // travel 1000 - 400 = 600 units, the number behind the expected positions in these tests.
        auto& c = MakeCanvas("C");
        auto& view = MakeBox("View", c, {}, {400, 400});
        scroll = &view.AddComponent<ScrollRect>();
        auto& column = GameObject::Create("Column", &view.transform());
        column.SetLayer(Layers::UI);
        auto& rt = column.AddComponent<RectTransform>();
        rt.SetAnchors({0.5f, 1}, {0.5f, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({400, 1000});
        column.AddComponent<Image>();
        content = &rt;
        scroll->content = rt.HandleAs<RectTransform>();
        scroll->horizontal = false;
        scroll->onValueChanged.Subscribe([this](Vec2 p) { positions.push_back(p.y); });
    }

    // Press, move and release each get a frame of their own, so that the scroll rect sees the
    // pointer down at the start point before it moves.
    void Drag(Vec2 from, Vec2 to) {
        InputFeed::PointerDown(from);
        Frame();
        InputFeed::PointerMove(to);
        Frame();
        InputFeed::PointerUp();
        Frame();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> positions;
};

// The 40 units sideways are dropped because horizontal is off. The 150 upwards are a quarter of
// the 600 units of travel, so the normalised position falls from 1 at the top to 0.75, reported
// once for the whole drag.
TEST_F(Scrolling, ADragMovesTheContentAlongTheScrollAxisOnly) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Drag(AtCentre(), AtCentre({40, 150}));
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 150}));
    EXPECT_FALSE(scroll->IsDragging());
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_FLOAT_EQ(positions[0], 1 - 150.0f / 600);
}

// The start point is already the upper limit, so pulling down by 100 leaves the column at 0. The
// two upward drags add up to 760 but stop at 600; two are needed because one drag inside the 400
// high view cannot cover the full travel.
TEST_F(Scrolling, TheContentStopsWhereItsEndsMeetTheView) {
    Drag(AtCentre(), AtCentre({0, -100}));
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0})) << "the top cannot come down into the view";
    Drag(AtCentre({0, -190}), AtCentre({0, 190}));
    Drag(AtCentre({0, -190}), AtCentre({0, 190}));
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 600}));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

// Half of the 600 units of travel puts the column at y 300. Unlike a silent setter, this call also
// notifies the listener.
TEST_F(Scrolling, SettingTheNormalisedPositionMovesTheContent) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 300}));
    EXPECT_EQ(positions, std::vector<float>{0.5f});
}

}  // namespace
}  // namespace engine::ui::testing
