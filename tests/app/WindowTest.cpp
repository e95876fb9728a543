/*
 * Tests the window's parts from the smallest up: turning mouse pixels into screen points, mouse
 * buttons into fingers, keys into names, then the window's scale and the pacing of frames. These
 * are plain calls with tables of input and expected output, and the pacer gets made-up times, so
 * nothing there opens a window or sleeps. The later tests run a whole host with a frame hook that
 * quits it, as closing the window would. The last one starts the real program without a display.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Program.h"
#include "app/Host.h"
#include "app/Window.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vec2;
using Phase = MouseFingers::Phase;
using Button = MouseFingers::Button;

constexpr Vec2 kPhone{1080, 1920};

// x and y count window pixels from the top left; the expected point is in screen units from the
// bottom left, with y going up.
struct MappingCase {
    const char* name;
    int x, y;
    Vec2 window;
    Vec2 expected;
};

TEST(WindowToScreen, MapsThePixelCentreWithTheRowsFlippedAndClampsToTheScreen) {
    // Half a pixel is added before scaling, so a click means the pixel's middle. For pixel (100,
    // 210) in a 540 x 960 window the scale is 2: x is 100.5 * 2 = 201 and y is 1920 - 210.5 * 2 =
    // 1499. Each axis has its own scale, as the stretched window shows: 10.5 * 1080 / 2160 = 5.25.
    // A drag can leave the window, so pixels outside it end on the screen's edge.
    const std::vector<MappingCase> cases = {
        {"top-left pixel at half size", 0, 0, {540, 960}, {1, 1919}},
        {"bottom-right pixel at half size", 539, 959, {540, 960}, {1079, 1}},
        {"the first gun's cell at half size", 100, 210, {540, 960}, {201, 1499}},
        {"the centre at full size", 540, 960, kPhone, {540.5f, 959.5f}},
        {"a fifth of the size", 0, 0, {216, 384}, {2.5f, 1917.5f}},
        {"a window stretched wider than the screen", 10, 0, {2160, 960}, {5.25f, 1919}},
        {"dragged off the top-left", -30, -40, {540, 960}, {0, 1920}},
        {"dragged off the bottom-right", 700, 2000, {540, 960}, {1080, 0}},
    };
    for (const auto& c : cases) {
        const Vec2 at = WindowToScreen(c.x, c.y, c.window, kPhone);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.name;
    }
}

// A mouse event for the fingers' table.
struct MouseEvent {
    // Which fields count depends on the kind: a press uses all of them, a move only the position,
    // a release only the button, and a cancel none.
    enum Kind { Press, Move, Release, Cancel } kind;
    Button button = Button::Left;
    bool ctrl = false;
    Vec2 at{};
};

struct FingerCase {
    const char* name;
    std::vector<MouseEvent> events;
    // The changes of all the events in one list, in the order they must come; an event that does
    // nothing adds nothing.
    std::vector<MouseFingers::Change> expected;
};

TEST(MouseFingers, TheLeftButtonIsOneFingerAndTheRightOrCtrlAPinchAcrossTheCentre) {
    using E = MouseEvent;
    // Finger 1 mirrors finger 0 through the centre, so its place is the screen size minus finger
    // 0's: (440, 860) gives (1080 - 440, 1920 - 860) = (640, 1060). A release brings no position,
    // so the Up changes repeat the last place known. The button that began a gesture owns it until
    // its release or a cancel.
    const std::vector<FingerCase> cases = {
        {"a left click",
         {{E::Press, Button::Left, false, {100, 200}}, {E::Release, Button::Left}},
         {{0, Phase::Down, {100, 200}}, {0, Phase::Up, {100, 200}}}},
        {"a left drag",
         {{E::Press, Button::Left, false, {100, 200}},
          {E::Move, {}, false, {150, 260}},
          {E::Release, Button::Left}},
         {{0, Phase::Down, {100, 200}}, {0, Phase::Move, {150, 260}}, {0, Phase::Up, {150, 260}}}},
        {"moving with no button down is no finger", {{E::Move, {}, false, {10, 10}}}, {}},
        {"the right button spreads two fingers",
         {{E::Press, Button::Right, false, {440, 860}},
          {E::Move, {}, false, {340, 760}},
          {E::Release, Button::Right}},
         {{0, Phase::Down, {440, 860}},
          {1, Phase::Down, {640, 1060}},
          {0, Phase::Move, {340, 760}},
          {1, Phase::Move, {740, 1160}},
          {0, Phase::Up, {340, 760}},
          {1, Phase::Up, {740, 1160}}}},
        {"Ctrl with the left button is the pinch too",
         {{E::Press, Button::Left, true, {0, 0}}, {E::Release, Button::Left}},
         {{0, Phase::Down, {0, 0}},
          {1, Phase::Down, kPhone},
          {0, Phase::Up, {0, 0}},
          {1, Phase::Up, kPhone}}},
        {"another button during a gesture changes nothing; its own button ends it",
         {{E::Press, Button::Left, false, {5, 5}},
          {E::Press, Button::Right, false, {6, 6}},
          {E::Release, Button::Right},
          {E::Release, Button::Left}},
         {{0, Phase::Down, {5, 5}}, {0, Phase::Up, {5, 5}}}},
        {"the middle button is no finger",
         {{E::Press, Button::Other, false, {5, 5}}, {E::Release, Button::Other}},
         {}},
        {"losing the focus cancels the fingers, and the late release is nothing",
         {{E::Press, Button::Right, false, {540, 1000}}, {E::Cancel}, {E::Release, Button::Right}},
         {{0, Phase::Down, {540, 1000}},
          {1, Phase::Down, {540, 920}},
          {0, Phase::Cancel, {540, 1000}},
          {1, Phase::Cancel, {540, 920}}}},
        {"after a gesture the next press starts a new one",
         {{E::Press, Button::Right, false, {1, 1}},
          {E::Release, Button::Right},
          {E::Press, Button::Left, false, {2, 2}}},
         {{0, Phase::Down, {1, 1}},
          {1, Phase::Down, {1079, 1919}},
          {0, Phase::Up, {1, 1}},
          {1, Phase::Up, {1079, 1919}},
          {0, Phase::Down, {2, 2}}}},
    };
    for (const auto& c : cases) {
        // A new table of fingers for each case, as a gesture may be left open at a case's end; the
        // last case ends with the left button still down.
        MouseFingers fingers(kPhone);
        std::vector<MouseFingers::Change> changes;
        for (const auto& e : c.events) {
            std::vector<MouseFingers::Change> step;
            switch (e.kind) {
                case E::Press:
                    step = fingers.Press(e.button, e.ctrl, e.at);
                    break;
                case E::Move:
                    step = fingers.Move(e.at);
                    break;
                case E::Release:
                    step = fingers.Release(e.button);
                    break;
                case E::Cancel:
                    step = fingers.Cancel();
                    break;
            }
            changes.insert(changes.end(), step.begin(), step.end());
        }
        // The loop below indexes both lists by the same number, so a difference in length has to
        // end the test here.
        ASSERT_EQ(changes.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].finger, c.expected[i].finger) << c.name << ", change " << i;
            EXPECT_EQ(changes[i].phase, c.expected[i].phase) << c.name << ", change " << i;
            EXPECT_FLOAT_EQ(changes[i].at.x, c.expected[i].at.x) << c.name << ", change " << i;
            EXPECT_FLOAT_EQ(changes[i].at.y, c.expected[i].at.y) << c.name << ", change " << i;
        }
    }
}

TEST(MouseFingers, ThePinchMirrorsAcrossTheCentreOfTheScreenAsItIsNow) {
    MouseFingers fingers(kPhone);
    // The size given at construction no longer counts. On the turned screen the mirror of (900,
    // 500) is (1920 - 900, 1080 - 500) = (1020, 580); the old size would give (180, 1420).
    fingers.SetScreen({1920, 1080});
    const auto down = fingers.Press(Button::Right, false, {900, 500});
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[1].at, (Vec2{1020, 580}));
}

TEST(GameKeyName, TheKeysTheGameReadsHaveItsNames) {
    // Two keys may share a name: both Enter keys are "return", and the Back key of a phone acts as
    // "escape".
    const std::vector<std::pair<SDL_Keycode, const char*>> cases = {
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"},
        {SDLK_KP_ENTER, "return"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_AC_BACK, "escape"},
        {SDLK_a, "a"},
        {SDLK_d, "d"},
        {SDLK_z, "z"},
        {SDLK_0, "0"},
        {SDLK_9, "9"},
    };
    for (const auto& [key, name] : cases) {
        const auto got = GameKeyName(key);
        // Must stop the test on an empty result, since the next line reads the value.
        ASSERT_TRUE(got) << name;
        EXPECT_EQ(*got, name);
    }
    // A key without a name gives an empty result. The keypad's 1 is among them, so the digit names
    // belong to the main row alone.
    for (const SDL_Keycode other : {SDLK_F1, SDLK_LCTRL, SDLK_TAB, SDLK_UNKNOWN, SDLK_KP_1})
        EXPECT_FALSE(GameKeyName(other)) << SDL_GetKeyName(other);
}

struct ScaleCase {
    const char* text;
    std::optional<double> expected;
};

TEST(ParseWindowScale, TakesANumberInItsRangeAndNothingElse) {
    // The range is 0.05 to 4 with both ends included. The whole text must be the number, so a
    // leading space or a trailing letter refuses it. "nan" needs its own row because it compares
    // as neither below nor above a bound, and a check for values outside the range would let it
    // through.
    const std::vector<ScaleCase> cases = {
        {"0.5", 0.5},
        {"1", 1},
        {"4", 4},
        {"0.05", 0.05},
        {"0.04", std::nullopt},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"4.5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"0.5x", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWindowScale(c.text), c.expected) << '"' << c.text << '"';
}

TEST(FitWindowScale, FitsTheDesktopWithRoomForTheFrameAndNeverEnlarges) {
    // The tighter side decides, after 5 percent is kept for the frame. Here the height allows 0.95
    // * 1024 / 1920, about 0.51, while the width would allow about 1.13. On the 800 x 3000 desktop
    // the width is the tighter one, at about 0.70.
    EXPECT_DOUBLE_EQ(FitWindowScale(kPhone, {1280, 1024}), 0.95 * 1024 / 1920);
    EXPECT_DOUBLE_EQ(FitWindowScale(kPhone, {800, 3000}), 0.95 * 800 / 1080);
    // The desktop would allow about 1.98, but the result stops at full size.
    EXPECT_DOUBLE_EQ(FitWindowScale(kPhone, {4000, 4000}), 1.0);
    // The fit would be about 0.005, so the lower limit takes over, even though such a window is
    // larger than this desktop.
    EXPECT_DOUBLE_EQ(FitWindowScale(kPhone, {10, 10}), kMinWindowScale);
}

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

struct PaceCase {
    const char* name;
    // The three lists run side by side, one entry for each frame, and must have the same length.
    std::vector<int> steppedAtMs;  // when each frame's step ended, from the start
    std::vector<bool> drawn;
    std::vector<int> waitUntilMs;  // when the next frame is stepped
};

TEST(FramePacer, DrawsTheFramesOnTimeAndDropsTheLateOnesUntilTheGameCatchesUp) {
    // Frames of 10 ms, at most 50 ms behind.
    const std::vector<PaceCase> cases = {
        {"keeping up", {2, 13, 25}, {true, true, true}, {10, 20, 30}},
        {"a slow frame drops the frames whose time it took",
         {2, 35, 37, 39, 45},
         {true, false, false, true, true},
         {10, 20, 30, 40, 50}},
        {"a frame exactly on its time is drawn", {10, 20}, {true, true}, {10, 20}},
        {"a stall past the lag starts the frames again from then",
         {2, 90, 95, 101},
         {true, false, true, true},
         {10, 90, 100, 110}},
    };
    for (const auto& c : cases) {
        // Any fixed point will do, as the pacer is told the time and the test never reads the
        // clock.
        const Clock::time_point start{};
        FramePacer pacer(start, milliseconds(10), milliseconds(50));
        for (size_t i = 0; i < c.steppedAtMs.size(); ++i) {
            // Stepped comes first: it moves the schedule on, and Wait then tells when the next
            // frame may be stepped. A time already past means no waiting.
            EXPECT_EQ(pacer.Stepped(start + milliseconds(c.steppedAtMs[i])), c.drawn[i])
                << c.name << ", frame " << i;
            EXPECT_EQ(pacer.Wait(), start + milliseconds(c.waitUntilMs[i])) << c.name << ", frame " << i;
        }
    }
}

TEST(FramePacer, ReportsTheDroppedFramesOncePerSpanOfFrames) {
    const Clock::time_point start{};
    // The large lag keeps the late frames below from restarting the schedule, which would change
    // what counts as late.
    FramePacer pacer(start, milliseconds(10), milliseconds(1000));
    pacer.Stepped(start + milliseconds(5));
    // One frame of the three is in, so there is nothing to report yet.
    EXPECT_FALSE(pacer.Report(3));
    pacer.Stepped(start + milliseconds(35));  // late
    pacer.Stepped(start + milliseconds(36));  // still late
    // The frames were due at 10, 20 and 30 and ended at 5, 35 and 36: three frames, two of them
    // dropped.
    EXPECT_EQ(pacer.Report(3), (FramePacer::Tally{3, 2}));
    pacer.Stepped(start + milliseconds(38));
    EXPECT_FALSE(pacer.Report(3)) << "the report starts a new span";
}

// The host as the window drives it: the frames go to the window's hook, and the game plays on after
// the scenario until the window closes.
struct WindowHost : ::testing::Test {
    TempFolder folder;
    std::ostringstream out;

    // Plays with the window's options and quits as the window does after `frames` frames.
    int PlayOn(const std::string& scenario, int frames, int& framesSeen) {
        HostOptions options;
        options.dataDir = folder.File("data");
        // An empty text leaves the option unset, which is how the game is started with no scenario
        // at all.
        if (!scenario.empty()) options.scenario = folder.Write("scenario.txt", scenario);
        options.playOn = true;
        Host host(options, out);
        framesSeen = 0;
        // The hook runs inside Play and counts into the caller's variable, so the test can tell
        // how many frames were really played. Comparing with == asks the host to quit once only.
        host.OnFrame([&] {
            if (++framesSeen == frames) host.Quit("window closed");
        });
        return host.Play();
    }
};

TEST_F(WindowHost, WithNoScenarioTheGamePlaysWithoutTheTourUntilTheWindowCloses) {
    int frames = 0;
    ASSERT_EQ(PlayOn("", 90, frames), 0) << out.str();
    EXPECT_EQ(frames, 90);
    const std::string said = out.str();
    EXPECT_NE(said.find("application quits (window closed)"), std::string::npos) << said;
    // A scenario's passed checks print "ok:", so its absence shows that no built-in script ran in
    // place of the missing one.
    EXPECT_EQ(said.find("ok:"), std::string::npos) << "the tour's checks ran:\n" << said;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "data" / "player.vostrel"));
}

TEST_F(WindowHost, TheScenarioPlaysFirstAndTheGamePlaysOnAfterIt) {
    int frames = 0;
    // The scenario lasts half a second, which is 30 frames, so reaching 120 needs the game to go
    // on well after its end.
    ASSERT_EQ(PlayOn("wait 0.5\nexpect scene StartScene\n", 120, frames), 0) << out.str();
    EXPECT_EQ(frames, 120) << "the game stopped when the scenario ended";
    const std::string said = out.str();
    EXPECT_NE(said.find("ok: scene StartScene"), std::string::npos) << said;
    EXPECT_NE(said.find("application quits (window closed)"), std::string::npos) << said;
}

TEST_F(WindowHost, AQuitInTheScenarioEndsTheGameThere) {
    int frames = 0;
    // The 1000 is only a ceiling: if the scenario's quit were ignored, the hook would still end
    // the run and the count below would fail.
    ASSERT_EQ(PlayOn("wait 0.5\nquit\n", 1000, frames), 0) << out.str();
    // Half a second at 60 frames a second.
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(out.str().find("window closed"), std::string::npos);
}

TEST(WindowProgram, WithoutADisplayItSaysSoAndEndsWithTwo) {
    const TempFolder folder;
    // A window opened on no display would play on until the run's time is up.
    const Ran ran = RunGunsimProgram("window --data-dir " + folder.File("data"),
                                     "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(ran.exitCode, 2) << ran.out;
    EXPECT_NE(ran.err.find("gunsim: no display to open the window on"), std::string::npos) << ran.err;
    EXPECT_FALSE(std::filesystem::exists(folder.File("data"))) << "the game booted without a window";
}

}  // namespace
