/*
 * Checks which pointer notices reach which widgets, and in what order, as a finger goes down,
 * moves and lifts. Input is fed first and delivered by the next frame, so the tests control what
 * falls within one frame and what is spread over several. A table-driven suite compares complete
 * logs written by probe components. The button tests then cover clicks, blocked and covered
 * buttons, the trace record, the widget tap helper, and widgets that vanish while being pressed.
 */
#include "platform/engine/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

// What the finger does; Frame runs one frame, which delivers everything fed before it.
struct Step {
    enum Kind { Down, Move, Up, Frame } kind;
    // Up and Frame steps ignore this.
    Vec2 at{};  // relative to the screen's centre
};

struct DeliveryCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> log;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DeliveryCase. It makes a failure show the case's name instead of raw bytes.
void PrintTo(const DeliveryCase& c, std::ostream* os) {
    *os << c.name;
}

// A at the centre, B beside it, both probing; an empty gap below them.
class Delivery : public UiFixture, public ::testing::WithParamInterface<DeliveryCase> {
  protected:
    void SetUp() override {
        auto& c = MakeCanvas("C");
        MakeBox("A", c, {}, {200, 200}).AddComponent<PointerProbe>(log);
        MakeBox("B", c, {300, 0}, {200, 200}).AddComponent<PointerProbe>(log);
        // Area handles drags and its child Cell handles presses, which lets the cases show a drag
        // taking a press over from the widget below the finger. Area spans y from -700 to -300 and
        // so stays clear of kGap at -200.
        auto& area = MakeBox("Area", c, {0, -500}, {400, 400});
        area.AddComponent<DragProbe>(log);
        MakeBox("Cell", area, {}, {200, 200}).AddComponent<PointerProbe>(log);
    }

    // Feeding a step delivers nothing by itself, so a table entry needs a Frame step after the
    // input whose notices it expects.
    void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Down:
                    InputFeed::PointerDown(AtCentre(s.at));
                    break;
                case Step::Move:
                    InputFeed::PointerMove(AtCentre(s.at));
                    break;
                case Step::Up:
                    InputFeed::PointerUp();
                    break;
                case Step::Frame:
                    Frame();
                    break;
            }
        }
    }

    std::vector<std::string> log;
};

TEST_P(Delivery, DeliversInOrder) {
    Run(GetParam().steps);
    // The whole log is compared, so an extra notice fails a case just as a missing or misplaced
    // one does.
    EXPECT_EQ(log, GetParam().log);
}

constexpr Vec2 kA{0, 0};
constexpr Vec2 kB{300, 0};
constexpr Vec2 kGap{0, -200};
constexpr Vec2 kCell{0, -500};

// Drag entries log the screen x of the finger: the centre is at 540, so a move of 50 reads 590 and
// one of 80 reads 620. Both points are still inside Cell, which reaches 100 to either side, so its
// exit comes with the release and not with the drag. The threshold lies somewhere between the 6
// that stays a click and the 50 that starts a drag. When a press ends on another widget, "up"
// still goes to the one that was pressed, as in "A up" before "B exit".
const DeliveryCase kDeliveryCases[] = {
    {"down and up before one frame are a click",
     {{Step::Down, kA}, {Step::Up}, {Step::Frame}},
     {"A enter", "A down", "A up", "A click", "A exit"}},
    {"down and up in separate frames over the same widget click",
     {{Step::Down, kA}, {Step::Frame}, {Step::Frame}, {Step::Up}, {Step::Frame}},
     {"A enter", "A down", "A up", "A click", "A exit"}},
    {"down on A and up on B: no click for either",
     {{Step::Down, kA}, {Step::Frame}, {Step::Move, kB}, {Step::Frame}, {Step::Up}, {Step::Frame}},
     {"A enter", "A down", "A exit", "B enter", "A up", "B exit"}},
    {"leaving and coming back before the release still clicks",
     {{Step::Down, kA},
      {Step::Frame},
      {Step::Move, kB},
      {Step::Frame},
      {Step::Move, kA},
      {Step::Frame},
      {Step::Up},
      {Step::Frame}},
     {"A enter", "A down", "A exit", "B enter", "B exit", "A enter", "A up", "A click", "A exit"}},
    {"a press that began over nothing clicks nothing",
     {{Step::Down, kGap}, {Step::Frame}, {Step::Move, kA}, {Step::Frame}, {Step::Up}, {Step::Frame}},
     {"A enter", "A exit"}},
    {"a finger that is not down hovers nothing",
     {{Step::Move, kA}, {Step::Frame}, {Step::Move, kB}, {Step::Frame}},
     {}},
    {"lifting and touching again between frames ends the old press first",
     {{Step::Down, kA}, {Step::Frame}, {Step::Up}, {Step::Down, kA}, {Step::Frame}},
     {"A enter", "A down", "A up", "A click", "A exit", "A enter", "A down"}},
    {"a move within the drag threshold stays a click",
     {{Step::Down, kCell},
      {Step::Frame},
      {Step::Move, kCell + Vec2{6, 0}},
      {Step::Frame},
      {Step::Up},
      {Step::Frame}},
     {"Cell enter", "Cell down", "Cell up", "Cell click", "Cell exit"}},
    {"a drag beyond the threshold takes the press over: the cell is released without a click",
     {{Step::Down, kCell},
      {Step::Frame},
      {Step::Move, kCell + Vec2{50, 0}},
      {Step::Frame},
      {Step::Move, kCell + Vec2{80, 0}},
      {Step::Frame},
      {Step::Up},
      {Step::Frame}},
     {"Cell enter", "Cell down", "Area begin-drag", "Cell up", "Area drag 590", "Area drag 620",
      "Area end-drag", "Cell exit"}},
    {"no drag notices while the finger rests",
     {{Step::Down, kCell},
      {Step::Frame},
      {Step::Move, kCell + Vec2{50, 0}},
      {Step::Frame},
      {Step::Frame},
      {Step::Frame},
      {Step::Up},
      {Step::Frame}},
     {"Cell enter", "Cell down", "Area begin-drag", "Cell up", "Area drag 590", "Area end-drag",
      "Cell exit"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Delivery, ::testing::ValuesIn(kDeliveryCases));

class Buttons : public UiFixture {
  protected:
    Button& MakeButton(const std::string& name, GameObject& parent, Vec2 at) {
        auto& button = MakeBox(name, parent, at, {200, 100}).AddComponent<Button>();
        // The name is captured by value because the parameter is gone by the time a click arrives.
        button.onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

TEST_F(Buttons, ClickWhenReleasedOverTheSameButtonOnly) {
    auto& c = MakeCanvas("C");
    MakeButton("Ok", c, {});
    MakeButton("Cancel", c, {300, 0});
    Tap(AtCentre());
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    InputFeed::PointerDown(AtCentre());
    Frame();
    // Move and release arrive in the same frame, so the release has to be judged at the new
    // position over Cancel. Ok was pressed but not released on, Cancel the reverse, and neither
    // clicks.
    InputFeed::PointerMove(AtCentre({300, 0}));
    InputFeed::PointerUp();
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

TEST_F(Buttons, AButtonThatCannotBePressedStillCoversWhatIsBelow) {
    auto& c = MakeCanvas("C");
    MakeButton("Below", c, {});
    auto& top = MakeButton("Top", c, {});
    // Top is the later sibling and takes the hit. An empty list shows both that it stays silent
    // and that the click does not fall through to Below.
    top.interactable = false;
    Tap(AtCentre());
    EXPECT_TRUE(clicks.empty());

    // The button's own flag is restored, so that the canvas group alone is what blocks the second
    // tap.
    top.interactable = true;
    top.gameObject().AddComponent<CanvasGroup>().interactable = false;
    Tap(AtCentre());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Buttons, ALabelOnTopOfAButtonPassesTheClickToTheButton) {
    auto& button = MakeButton("Play", MakeCanvas("C"), {});
    auto& label = GameObject::Create("Label", &button.transform());
    label.SetLayer(Layers::UI);
    // The label fills the button and, as its child, lies on top of it. It has no click handler, so
    // the click has to climb to the parent.
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>().SetText("Play");
    Tap(AtCentre({50, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(Buttons, AClickIsRecordedWithItsTargetBeforeListenersRun) {
    TraceCapture trace;
    auto& c = MakeCanvas("Canvas");
    auto& button = MakeButton("Start", c, {});
    button.onClick.Subscribe([] { Trace::Record("game", "clicked"); });
    Tap(AtCentre());
    const auto clicksSeen = trace.Of("ui", "click");
    ASSERT_EQ(clicksSeen.size(), 1u);
    EXPECT_EQ(clicksSeen[0]["target"], "Canvas/Start");
    std::vector<std::string> order;
    for (const auto& r : trace.Records())
        if (r["source"] != "input")
            order.push_back(r["source"].get<std::string>() + " " + r["event"].get<std::string>());
    EXPECT_EQ(order, (std::vector<std::string>{"ui click", "game clicked"}));
}

TEST_F(Buttons, TapWidgetPressesTheWidgetAtItsCentreThroughTheEventSystem) {
    auto& c = MakeCanvas("C");
    auto& button = MakeButton("Settings", c, {-200, 400});
    ASSERT_TRUE(TapWidget(button.gameObject()));
    EXPECT_TRUE(clicks.empty()) << "the tap arrives with the next frame";
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Settings"});
}

TEST_F(Buttons, TapWidgetRefusesWhatTheFingerCannotReach) {
    auto& c = MakeCanvas("C");
    auto& covered = MakeButton("Covered", c, {});
    auto& hidden = MakeButton("Hidden", c, {0, 400});
    hidden.gameObject().SetActive(false);
    // Sorting order 100 puts this canvas above the other one, and its 300 x 300 curtain hides the
    // whole 200 x 100 button at the centre.
    auto& overlay = MakeCanvas("Overlay", 100);
    MakeBox("Curtain", overlay, {}, {300, 300});

    EXPECT_FALSE(TapWidget(covered.gameObject()));
    EXPECT_EQ(HitAtCentre(covered.gameObject()).gameObject->name(), "Curtain");
    EXPECT_FALSE(TapWidget(hidden.gameObject()));
    // Has no RectTransform, so there is no rectangle whose centre could be tapped.
    auto& plain = GameObject::Create("NoRect");
    EXPECT_FALSE(TapWidget(plain));
    Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(InputFeed::IsPointerHeld()) << "a refused tap feeds nothing";

    overlay.SetActive(false);
    // Far from both buttons, so this press adds no click of its own and the refusal below comes
    // from the held finger alone.
    InputFeed::PointerDown(AtCentre({-400, -800}));
    EXPECT_FALSE(TapWidget(covered.gameObject())) << "the finger is already down";
    InputFeed::PointerUp();
    // No frame has run since the release: the finger counts as lifted as soon as that is fed.
    EXPECT_TRUE(TapWidget(covered.gameObject()));
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Covered"});
}

// Handlers that take their own widget away while the press is delivered.
class Vanishing : public Component, public IPointerDownHandler, public IPointerClickHandler {
  public:
    bool destroy = false;
    int clicks = 0;
    void OnPointerDown(PointerEventData&) override {
        if (destroy)
            GameObject::Destroy(gameObject());
        else
            gameObject().SetActive(false);
    }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

TEST_F(Buttons, AWidgetThatGoesAwayDuringItsPressGetsNoClick) {
    auto& c = MakeCanvas("C");
    auto& hiding = MakeBox("Hiding", c, {}, {100, 100}).AddComponent<Vanishing>();
    Tap(AtCentre());
    EXPECT_EQ(hiding.clicks, 0);
    EXPECT_FALSE(hiding.gameObject().activeSelf());

    // Hiding is inactive by now, so the tap at the same place reaches this box. Its click counter
    // cannot be read after its destruction, so the test looks the object up by name instead.
    MakeBox("Dying", c, {}, {100, 100}).AddComponent<Vanishing>().destroy = true;
    Tap(AtCentre());
    Frame();
    EXPECT_EQ(GameObject::Find("Dying"), nullptr);
}

TEST_F(Buttons, EventsStopAtTheNearestObjectWithAHandler) {
    std::vector<std::string> log;
    auto& c = MakeCanvas("C");
    auto& outer = MakeBox("Outer", c, {}, {400, 400});
    outer.AddComponent<PointerProbe>(log);
    auto& inner = MakeBox("Inner", outer, {}, {200, 200});
    inner.AddComponent<PointerProbe>(log);
    Tap(AtCentre());
    // Enter and exit go to the inner box and its ancestor, inner first, while down, up and click
    // stop at the inner box because it handles them.
    EXPECT_EQ(log, (std::vector<std::string>{"Inner enter", "Outer enter", "Inner down", "Inner up",
                                             "Inner click", "Inner exit", "Outer exit"}));
}

}  // namespace
}  // namespace engine::ui::testing
