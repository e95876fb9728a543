/*
 * Feeds pointer, touch, accelerometer and key events, steps a world and checks what game code then
 * reads. Events go in through InputFeed and wait there; a step of the world takes them as one
 * sample, and Input returns that sample until the next step. A test therefore feeds first, steps,
 * then reads, and reading before the step shows the previous frame. The feed is reached through
 * static calls and is not part of the world, which is why the fixture resets it after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"

namespace engine {
namespace {

class InputFixture : public ::testing::Test {
  protected:
    InputFixture() { InstallInput(world); }
    // Runs before the world is destroyed, since members outlive the destructor's body. A pointer
    // or key left held would otherwise still be in the feed when the next test starts.
    ~InputFixture() override { InputFeed::Reset(); }

    World world;
};

// ---- the primary pointer, frame by frame --------------------------------------------------------

// What is fed before a frame; the frame's reads.
struct FrameStep {
    // Applied in order before the frame; an empty list is a frame without input.
    std::vector<char> feed;  // 'd' down, 'u' up
    std::string flags;       // three letters for down, held, up this frame: "DHU", "-H-", ...
};

// The frames run one after another in the same world, so a step starts from whatever the previous
// one left held.
struct PointerCase {
    const char* name;
    std::vector<FrameStep> frames;
};

// gtest finds this through the argument's namespace, so it must stay beside PointerCase. Without
// it a failure would print the case as raw bytes.
void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.name;
}

// The three flags are independent, so several letters can show at once: "D-U" is a press and
// release that both fell between two frames.
std::string Flags() {
    std::string f = "---";
    if (Input::GetMouseButtonDown(0)) f[0] = 'D';
    if (Input::GetMouseButton(0)) f[1] = 'H';
    if (Input::GetMouseButtonUp(0)) f[2] = 'U';
    return f;
}

class PointerFrames : public InputFixture, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerFrames, ReportsEachFrameWhatWasFedBeforeIt) {
    int frame = 0;
    for (const FrameStep& step : GetParam().frames) {
        for (char c : step.feed) {
            if (c == 'd') InputFeed::PointerDown({100, 200});
            if (c == 'u') InputFeed::PointerUp();
        }
        // Read after feeding but before the step, so it must still match the previous frame, or
        // nothing at all before the first one.
        EXPECT_EQ(Flags(), frame == 0 ? "---" : GetParam().frames[frame - 1].flags)
            << "fed input is not seen before the next frame";
        world.Step(1.0f / 60);
        EXPECT_EQ(Flags(), step.flags) << "frame " << frame;
        ++frame;
    }
}

// Down and up say whether a press or a release happened since the last frame; held is the state
// after the last event. Feeding 'u', 'd' while held therefore gives "DHU": released, pressed again
// and held at the end. An event that changes nothing, such as a second 'd', raises no flag.
const PointerCase kPointerCases[] = {
    {"a press", {{{'d'}, "DH-"}, {{}, "-H-"}, {{}, "-H-"}}},
    {"a press then a release", {{{'d'}, "DH-"}, {{'u'}, "--U"}, {{}, "---"}}},
    {"down and up before one frame: both seen, not held", {{{'d', 'u'}, "D-U"}, {{}, "---"}}},
    {"up and down again while held: both seen, still held",
     {{{'d'}, "DH-"}, {{'u', 'd'}, "DHU"}, {{}, "-H-"}}},
    {"down, up, down before one frame: all seen, held", {{{'d', 'u', 'd'}, "DHU"}, {{}, "-H-"}}},
    {"a second down while held is ignored", {{{'d'}, "DH-"}, {{'d'}, "-H-"}}},
    {"an up without a press is ignored", {{{'u'}, "---"}, {{}, "---"}}},
    {"nothing fed", {{{}, "---"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PointerFrames, ::testing::ValuesIn(kPointerCases));

// Reads the pointer in every phase of a frame.
class Reader : public Component {
  public:
    std::vector<std::string> seen;
    bool feedUpInUpdate = false;

  protected:
    void Start() override { StartCoroutine(Loop()); }
    void Update() override {
        seen.push_back("update " + Flags());
        if (feedUpInUpdate) {
            // Cleared first so the release is fed in one update only; otherwise the following
            // frame would feed another.
            feedUpInUpdate = false;
            InputFeed::PointerUp();
            seen.push_back("fed up " + Flags());
        }
    }
    void LateUpdate() override { seen.push_back("late " + Flags()); }

  private:
    // Resumes once a frame, after Update and before LateUpdate, as the expected order in the test
    // below shows. Without the co_await the endless loop would never hand control back to the
    // frame.
    Routine Loop() {
        for (;;) {
            seen.push_back("routine " + Flags());
            co_await NextFrame{};
        }
    }
};

TEST_F(InputFixture, EveryPhaseOfAFrameSeesTheSameSampleAndInputFedDuringAFrameWaitsForTheNext) {
    auto& reader = GameObject::Create("Reader").AddComponent<Reader>();
    // Lets Start run and the coroutine reach its first wait. What that frame recorded is then
    // cleared, so the list holds just the two frames under test.
    world.Step(1.0f / 60);
    reader.seen.clear();
    InputFeed::PointerDown({5, 5});
    reader.feedUpInUpdate = true;
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    // The release fed inside the first update stays invisible to that frame's remaining phases and
    // appears as "--U" from the start of the second.
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"update DH-", "fed up DH-", "routine DH-", "late DH-",
                                                     "update --U", "routine --U", "late --U"}));
}

TEST_F(InputFixture, ThePointerPositionStaysWhereTheFingerLifted) {
    InputFeed::PointerDown({10, 20});
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::mousePosition(), (Vec3{10, 20, 0}));
    InputFeed::PointerMove({30, 60});
    // A release carries no position, so the last move supplies it. Both fall in one frame, and the
    // delta is (30 - 10, 60 - 20) = (20, 40).
    InputFeed::PointerUp();
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::pointerPosition(), (Vec2{30, 60}));
    EXPECT_EQ(Input::pointerDelta(), (Vec2{20, 40}));
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::pointerPosition(), (Vec2{30, 60}));
    EXPECT_EQ(Input::pointerDelta(), (Vec2{}));
    EXPECT_FALSE(Input::GetMouseButtonDown(1)) << "only the primary button exists";
}

// ---- touches ----------------------------------------------------------------------------------

std::string Phases() {
    std::string out;
    for (const Touch& t : Input::touches()) {
        // Indexed by the numeric value of the touch's phase, so the order here must follow the
        // order of the enum.
        static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
        if (!out.empty()) out += ", ";
        out += std::to_string(t.fingerId) + " " + names[static_cast<int>(t.phase)];
    }
    return out;
}

TEST_F(InputFixture, TouchesGoThroughTheirPhasesAndEndedOnesLeaveAfterOneFrame) {
    InputFeed::TouchDown(0, {100, 100});
    world.Step(1.0f / 60);
    EXPECT_EQ(Phases(), "0 began");
    InputFeed::TouchDown(1, {300, 300});
    InputFeed::TouchMove(0, {110, 100});
    world.Step(1.0f / 60);
    EXPECT_EQ(Phases(), "0 moved, 1 began");
    // The move is measured from the previous frame's position: 110 - 100 = 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 0}));
    EXPECT_EQ(Input::touchCount(), 2);
    InputFeed::TouchUp(0);
    world.Step(1.0f / 60);
    EXPECT_EQ(Phases(), "0 ended, 1 stationary");
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "finger 0 is the primary pointer";
    // The ended touch was listed for exactly one frame. Finger 1 is still down, so it remains
    // without any new event.
    world.Step(1.0f / 60);
    EXPECT_EQ(Phases(), "1 stationary");
    EXPECT_FALSE(Input::GetMouseButton(0)) << "another finger does not hold the primary pointer";
    InputFeed::TouchCancel(1);
    world.Step(1.0f / 60);
    EXPECT_EQ(Phases(), "1 canceled");
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0) << "out of range gives a default touch";
}

TEST_F(InputFixture, ATouchThatBeganAndEndedBetweenTwoFramesShowsItsEnd) {
    // A touch has one phase a frame, so the end wins over the beginning, while the mouse button
    // can report both. In the second half the order is up then down, and there the new touch wins.
    InputFeed::TouchDown(0, {5, 5});
    InputFeed::TouchUp(0);
    world.Step(1.0f / 60);
    EXPECT_EQ(Phases(), "0 ended");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    InputFeed::TouchDown(0, {5, 5});
    world.Step(1.0f / 60);
    InputFeed::TouchUp(0);
    InputFeed::TouchDown(0, {9, 9});
    world.Step(1.0f / 60);
    EXPECT_EQ(Phases(), "0 began") << "lifted and touched again: a new touch";
}

// ---- accelerometer and keys -------------------------------------------------------------------

TEST_F(InputFixture, TheAccelerometerReadsFlatUntilFedAndThenFromTheNextFrame) {
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::acceleration(), (Vec3{0, 0, -1}));
    InputFeed::SetAcceleration({0.5f, -2, 0.25f});
    // Input keeps the frame's sample, while InputFeed gives back the newly fed value at once.
    EXPECT_EQ(Input::acceleration(), (Vec3{0, 0, -1}));
    EXPECT_EQ(InputFeed::Acceleration(), (Vec3{0.5f, -2, 0.25f}));
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::acceleration(), (Vec3{0.5f, -2, 0.25f}));
}

TEST_F(InputFixture, KeysAreDownForOneFrameHeldUntilReleasedAndNamedWithoutCase) {
    InputFeed::KeyDown("Right");
    world.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown("right"));
    EXPECT_TRUE(Input::GetKey("RIGHT"));
    EXPECT_FALSE(Input::GetKey("left"));
    world.Step(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyDown("right"));
    EXPECT_TRUE(Input::GetKey("right"));
    InputFeed::KeyUp("right");
    // Pressed and released before one frame, so down and up are both reported though the key is
    // never seen held.
    InputFeed::KeyDown("space");
    InputFeed::KeyUp("space");
    world.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyUp("right"));
    EXPECT_FALSE(Input::GetKey("right"));
    EXPECT_TRUE(Input::GetKeyDown("space") && Input::GetKeyUp("space") && !Input::GetKey("space"));
}

TEST_F(InputFixture, FeedingIsTracedAndANewWorldStartsWithNothingHeld) {
    TraceCapture trace;
    InputFeed::PointerDown({1, 2});
    InputFeed::KeyDown("a");
    world.Step(1.0f / 60);
    EXPECT_EQ(trace.Of("input", "down").size(), 1u);
    EXPECT_EQ(trace.Of("input", "key-down").at(0)["key"], "a");
    // No release was fed, so setting up the second world must itself drop the pointer and key that
    // the first still held.
    World other;
    InstallInput(other);
    other.Step(1.0f / 60);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_FALSE(InputFeed::IsPointerHeld());
}

}  // namespace
}  // namespace engine
