#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Host.h"
#include "platform/engine/Math.h"

// The game in a desktop window: the screen drawn 60 times a second in real time, the mouse as the
// fingers and the keyboard as the phone's keys. Options as `play` takes them; `scale` sizes the window
// against the phone's screen (none: as large as fits the desktop). Returns the exit code: that of the
// play, or 2 when there is no display to open the window on.
int RunWindow(HostOptions options, std::optional<double> scale);

// The window's scale as --scale takes it: a number from kMinWindowScale to kMaxWindowScale. Nothing for
// any other text.
inline constexpr double kMinWindowScale = 0.05;
inline constexpr double kMaxWindowScale = 4;
std::optional<double> ParseWindowScale(std::string_view text);

// The largest scale, at most 1, at which a window of the screen's size fits a desktop area of
// `usable` pixels, with room for the window's frame.
double FitWindowScale(engine::Vec2 screen, engine::Vec2 usable);

// The screen position of a window pixel: the window shows the whole screen stretched to its size, and
// its rows count down from the top where the screen's count up from the bottom. Positions outside the
// window (a drag the window keeps) end on the screen's edge.
engine::Vec2 WindowToScreen(int x, int y, engine::Vec2 window, engine::Vec2 screen);

// The fingers the mouse stands for. The left button is finger 0; the right button, or the left with
// Ctrl held, puts two fingers down for a pinch: finger 0 under the mouse and finger 1 across the
// screen's centre from it, so moving towards the centre pinches and away spreads. A gesture lasts
// until the button that began it is let go; other buttons change nothing meanwhile.
class MouseFingers {
  public:
    enum class Button { Left, Right, Other };
    enum class Phase { Down, Move, Up, Cancel };
    struct Change {
        int finger = 0;
        Phase phase = Phase::Down;
        engine::Vec2 at{};  // screen pixels; the last position for an up or a cancel
        bool operator==(const Change&) const = default;
    };

    explicit MouseFingers(engine::Vec2 screen) : screen_(screen) {}
    // The screen's size changed: a second finger mirrors across the new centre.
    void SetScreen(engine::Vec2 screen) { screen_ = screen; }

    std::vector<Change> Press(Button button, bool ctrl, engine::Vec2 at);
    std::vector<Change> Move(engine::Vec2 at);
    std::vector<Change> Release(Button button);
    // The window lost the mouse (focus gone): the fingers down are cancelled, as a phone cancels a
    // touch the system took.
    std::vector<Change> Cancel();

  private:
    engine::Vec2 Mirror(engine::Vec2 at) const { return screen_ - at; }
    std::vector<Change> All(Phase phase) const;

    engine::Vec2 screen_;
    std::optional<Button> held_;  // the button of the gesture under way
    int fingers_ = 0;             // 1 or 2 while a gesture is under way
    engine::Vec2 at_{};
};

// The game's name of a key (as Input::GetKey takes it) for an SDL key code; nothing for a key the game
// does not know.
std::optional<std::string> GameKeyName(std::int32_t sdlKey);

// Real time for the window's frames: frame n is due on screen at the start plus n + 1 frame times.
// A frame stepped after its time is not drawn (dropped), so the game's time keeps up with the clock;
// when it is more than `maxLag` behind, the rest is given up and the frames start again from now, so
// a long stall slows the game rather than racing it.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    FramePacer(Clock::time_point start, Clock::duration frame, Clock::duration maxLag)
        : due_(start + frame), frame_(frame), maxLag_(maxLag) {}

    // A frame has been stepped at `now`: true when it is to be drawn, false when it is dropped.
    bool Stepped(Clock::time_point now);
    // When the next frame is to be stepped: the time the frame just stepped is due.
    Clock::time_point Wait() const { return wait_; }
    struct Tally {
        int stepped = 0;
        int dropped = 0;
        bool operator==(const Tally&) const = default;
    };
    // Once `frames` frames have been stepped since the last report, how many of them were dropped;
    // nothing before.
    std::optional<Tally> Report(int frames);

  private:
    Clock::time_point due_;
    Clock::time_point wait_{};
    Clock::duration frame_;
    Clock::duration maxLag_;
    Tally tally_;
};
