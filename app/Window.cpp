/*
 * Plays the game in an SDL window, paced to real time. Once per frame, a callback given to the
 * host turns SDL events into finger and key input, asks the pacer whether the frame is still in
 * time, draws it if so, and then sleeps until it is due. The gesture and pacing code call no SDL
 * function and read no clock: they take positions and times as arguments and return changes or
 * verdicts, which the window and the callback act on. Mouse positions are turned into screen
 * pixels, counted from the bottom, before a gesture sees them.
 */
#include "app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>

#include "app/Scenario.h"
#include "platform/engine/Expected.h"
#include "platform/engine/Trace.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Screen.h"

namespace {

using engine::Vec2;

// Room the desktop keeps for the window's frame and title.
constexpr double kFitMargin = 0.95;
// How far behind real time the game may fall before the frames it could not show are given up.
constexpr auto kMaxLag = std::chrono::milliseconds(250);
// Ends both messages about a missing display, so each of them also says what to do.
constexpr const char* kNoDisplay = "set DISPLAY, or run under Xvfb";
// The dropped frames are told once a second of frames.
constexpr int kReportFrames = 60;

// Read anew on each call, because the screen's size can change during play; a kept copy would then
// misplace the fingers.
Vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// Rounds to the nearest pixel but gives at least 1, since a window needs a side above zero: 1920
// at 0.05 gives 96, and 5 at 0.05 gives 1 instead of 0.
int Scaled(int side, double scale) {
    return std::max(1, static_cast<int>(std::lround(side * scale)));
}

// Middle and extra buttons become Other, which Press ignores, so a release of one cannot match a
// held button either.
MouseFingers::Button ButtonOf(std::uint8_t sdlButton) {
    if (sdlButton == SDL_BUTTON_LEFT) return MouseFingers::Button::Left;
    if (sdlButton == SDL_BUTTON_RIGHT) return MouseFingers::Button::Right;
    return MouseFingers::Button::Other;
}

// Keeps the order of the list, so finger 0 goes down before finger 1. An up or a cancel passes on
// just the finger's number, not its position.
void Feed(const std::vector<MouseFingers::Change>& changes) {
    using Phase = MouseFingers::Phase;
    for (const auto& change : changes) {
        switch (change.phase) {
            case Phase::Down:
                engine::InputFeed::TouchDown(change.finger, change.at);
                break;
            case Phase::Move:
                engine::InputFeed::TouchMove(change.finger, change.at);
                break;
            case Phase::Up:
                engine::InputFeed::TouchUp(change.finger);
                break;
            case Phase::Cancel:
                engine::InputFeed::TouchCancel(change.finger);
                break;
        }
    }
}

// The SDL window, its renderer and the texture the screen's picture goes into.
class Window {
  public:
    // Opens the window; a clear message when there is no display or no window can be made.
    static engine::Expected<std::unique_ptr<Window>, std::string> Open(std::optional<double> scale) {
        // Owned from the start, so each early return below runs the destructor, which frees what
        // was made so far.
        std::unique_ptr<Window> window(new Window);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return std::string("no display to open the window on (") + SDL_GetError() + "); " + kNoDisplay;
        // Without a display SDL falls back on a driver that shows nobody anything; only one asked for by
        // name (SDL_VIDEODRIVER) is taken.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        // Being asked for is not enough, the names must agree: with "dummy" in use,
        // SDL_VIDEODRIVER=dummy passes, while "offscreen" or no setting is refused.
        if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked))
            return "no display to open the window on; " + std::string(kNoDisplay);
        const Vec2 screen{static_cast<float>(engine::Screen::kDefaultWidth),
                          static_cast<float>(engine::Screen::kDefaultHeight)};
        // Without a given scale the window is fitted to the usable area of display 0; when that
        // area cannot be read, the scale is 1.
        if (!scale) {
            SDL_Rect usable{};
            scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                        ? FitWindowScale(screen, {static_cast<float>(usable.w), static_cast<float>(usable.h)})
                        : 1.0;
        }
        // Kept because Show sizes the window by it again whenever the picture changes size.
        window->scale_ = *scale;
        // SDL reads this hint when a texture is created, so it must be set before Show makes the
        // first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window->window_ = SDL_CreateWindow("gunsim", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           Scaled(engine::Screen::kDefaultWidth, window->scale_),
                                           Scaled(engine::Screen::kDefaultHeight, window->scale_), 0);
        if (!window->window_) return std::string("cannot open a window (") + SDL_GetError() + ")";
        // No vertical sync is asked for here; the frame rate comes from the pacer's sleep.
        window->renderer_ = SDL_CreateRenderer(window->window_, -1, 0);
        if (!window->renderer_) return std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return window;
    }

    // Takes things down in the reverse order of their making, as the texture belongs to the
    // renderer and the renderer to the window. Pointers are null until made, so a half-opened
    // window goes through the same code.
    ~Window() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    double scale() const { return scale_; }
    // The window's size in its pixels, as "WIDTHxHEIGHT".
    std::string Size() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return std::to_string(w) + "x" + std::to_string(h);
    }

    // Hands what happened in the window since the last frame to the game; false when the window closed.
    bool Events(MouseFingers& fingers) {
        // Empties the queue in one frame, so a press and its release that fall between two frames
        // are both fed, in order.
        for (SDL_Event event; SDL_PollEvent(&event);) {
            switch (event.type) {
                case SDL_QUIT:
                    return false;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                    // The button's later release then finds nothing held and feeds nothing, so the
                    // fingers are not ended twice.
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Feed(fingers.Cancel());
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // Ctrl counts on the press alone; pressing it or letting it go during a
                    // gesture does not change the number of fingers.
                    Feed(fingers.Press(ButtonOf(event.button.button), (SDL_GetModState() & KMOD_CTRL) != 0,
                                       ToScreen(event.button.x, event.button.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    Feed(fingers.Release(ButtonOf(event.button.button)));
                    break;
                case SDL_MOUSEMOTION:
                    Feed(fingers.Move(ToScreen(event.motion.x, event.motion.y)));
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // SDL sends more key-downs while a key is held; they are dropped, so the game
                    // is told once per press.
                    if (event.key.repeat) break;
                    if (const auto name = GameKeyName(event.key.keysym.sym)) {
                        if (event.type == SDL_KEYDOWN)
                            engine::InputFeed::KeyDown(*name);
                        else
                            engine::InputFeed::KeyUp(*name);
                    }
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    // Shows the screen's picture, whose row 0 is the screen's bottom; the window follows a change of the
    // screen's size at its scale.
    void Show(const engine::Texture2D& picture) {
        // The kept size starts at 0 by 0, so the first picture makes the texture. At scale 0.5, a
        // change from 1080x1920 to 1920x1080 takes the window from 540x960 to 960x540.
        if (picture.Width() != textureWidth_ || picture.Height() != textureHeight_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                         picture.Width(), picture.Height());
            if (!texture_) return;
            textureWidth_ = picture.Width();
            textureHeight_ = picture.Height();
            SDL_SetWindowSize(window_, Scaled(textureWidth_, scale_), Scaled(textureHeight_, scale_));
        }
        // The last argument is the length of a row in bytes: the rows lie one after another
        // without padding.
        SDL_UpdateTexture(texture_, nullptr, picture.Pixels().data(),
                          picture.Width() * static_cast<int>(sizeof(engine::Color32)));
        SDL_RenderClear(renderer_);
        // The null rectangles stretch the whole picture over the whole window. SDL expects the top
        // row first, so without the flip the game would be upside down.
        SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
        SDL_RenderPresent(renderer_);
    }

    // Asks for the window's real size instead of using scale_, so positions stay right where
    // rounding or the desktop made it differ.
    Vec2 ToScreen(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return WindowToScreen(x, y, {static_cast<float>(w), static_cast<float>(h)}, ScreenSize());
    }

  private:
    Window() = default;

    double scale_ = 1;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

}  // namespace

// The number must reach the end of the text, and from_chars skips no leading space: "0.5" is
// taken, while "0.5x", " 0.5" and an empty text give nothing.
std::optional<double> ParseWindowScale(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Written as a negated range so that NaN, which from_chars can read, is refused too; comparing
    // for "below or above" would let it through.
    if (!(value >= kMinWindowScale && value <= kMaxWindowScale)) return std::nullopt;
    return value;
}

// The tighter side decides: a 1080x1920 screen on a 1920x1040 area has ratios of about 1.78 and
// 0.54, so the scale is 0.95 * 0.54, about 0.51. On a very small desktop the lower limit wins,
// even if the window then does not fit. The screen's sides must be above zero.
double FitWindowScale(Vec2 screen, Vec2 usable) {
    const double fit = kFitMargin * std::min(static_cast<double>(usable.x) / screen.x,
                                             static_cast<double>(usable.y) / screen.y);
    return std::clamp(fit, kMinWindowScale, 1.0);
}

Vec2 WindowToScreen(int x, int y, Vec2 window, Vec2 screen) {
    // The centre of the window's pixel, in the screen's pixels.
    const float sx = (static_cast<float>(x) + 0.5f) * screen.x / window.x;
    // With a 540x960 window on a 1080x1920 screen, the top left pixel (0, 0) gives x = 0.5 * 1080
    // / 540 = 1 and y = 1920 - 0.5 * 1920 / 960 = 1919.
    const float sy = screen.y - (static_cast<float>(y) + 0.5f) * screen.y / window.y;
    return {std::clamp(sx, 0.0f, screen.x), std::clamp(sy, 0.0f, screen.y)};
}

// Reads at_ and fingers_, so callers set them first. The second finger is worked out from the
// first: at (100, 200) on a 1080x1920 screen it is at (980, 1720).
std::vector<MouseFingers::Change> MouseFingers::All(Phase phase) const {
    std::vector<Change> changes{{0, phase, at_}};
    if (fingers_ == 2) changes.push_back({1, phase, Mirror(at_)});
    return changes;
}

std::vector<MouseFingers::Change> MouseFingers::Press(Button button, bool ctrl, Vec2 at) {
    if (held_ || button == Button::Other) return {};
    held_ = button;
    fingers_ = button == Button::Right || ctrl ? 2 : 1;
    at_ = at;
    return All(Phase::Down);
}

// A drag beyond the window's edge is held at that edge, so it can give the same position again and
// again; such moves are left out.
std::vector<MouseFingers::Change> MouseFingers::Move(Vec2 at) {
    if (!held_ || at == at_) return {};
    at_ = at;
    return All(Phase::Move);
}

// An empty held_ equals no button, so a release without a gesture gives nothing. The finger count
// and position outlive the reset, because All still needs them.
std::vector<MouseFingers::Change> MouseFingers::Release(Button button) {
    if (held_ != button) return {};
    held_.reset();
    return All(Phase::Up);
}

std::vector<MouseFingers::Change> MouseFingers::Cancel() {
    if (!held_) return {};
    held_.reset();
    return All(Phase::Cancel);
}

std::optional<std::string> GameKeyName(std::int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "return";
        // The phone's back key.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "escape";
        default:
            break;
    }
    // SDL's codes for these keys are their ASCII characters, so the code itself is the name:
    // SDLK_a gives "a".
    if ((sdlKey >= SDLK_a && sdlKey <= SDLK_z) || (sdlKey >= SDLK_0 && sdlKey <= SDLK_9))
        return std::string(1, static_cast<char>(sdlKey));
    return std::nullopt;
}

// With 16 ms frames, one due at 100 ms but stepped at 105 is dropped, and the next is due at 116.
// Stepped at 400 it is 300 ms late, more than 250, so the schedule moves: it is dropped too, and
// the next is due at 416.
bool FramePacer::Stepped(Clock::time_point now) {
    ++tally_.stepped;
    const bool late = now > due_;
    if (late) {
        ++tally_.dropped;
        if (now - due_ > maxLag_) due_ = now;
    }
    // Taken before due_ moves on. For a late frame this time has been reached already, so the
    // caller's sleep ends at once.
    wait_ = due_;
    due_ += frame_;
    return !late;
}

// Hands out the tally and zeroes it in one step, so no frame is counted in two reports.
std::optional<FramePacer::Tally> FramePacer::Report(int frames) {
    if (tally_.stepped < frames) return std::nullopt;
    return std::exchange(tally_, {});
}

int RunWindow(HostOptions options, std::optional<double> scale) {
    options.playOn = true;
    options.realtime = false;  // the window keeps the time itself
    // The game plays in real time: what it says is wanted as it happens, a line at a time, in a file too.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    Host host(options, std::cout);
    // The fonts first: without them there is nothing to show.
    try {
        host.Renderer();
    } catch (const ScenarioError& e) {
        std::cerr << "gunsim: " << e.message << "\n";
        return 2;
    }
    auto opened = Window::Open(scale);
    if (!opened) {
        std::cerr << "gunsim: " << opened.error() << "\n";
        return 2;
    }
    Window& window = **opened;
    MouseFingers fingers(ScreenSize());
    const auto frame =
        std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(Host::kFrame));
    std::optional<FramePacer> pacer;
    host.OnFrame([&] {
        // The first frame starts the clock: booting took what it took.
        if (!pacer) {
            pacer.emplace(FramePacer::Clock::now() - frame, frame, kMaxLag);
            std::ostringstream said;
            said << "window " << window.Size() << " at scale " << window.scale()
                 << ", the mouse is the finger";
            host.Say(said.str());
        }
        // Comes before the events, so a second finger is mirrored on the screen's present size.
        fingers.SetScreen(ScreenSize());
        if (!window.Events(fingers)) {
            host.Quit("window closed");
            return;
        }
        // A late frame skips both rendering and showing, and that saved time lets the game catch
        // up.
        if (pacer->Stepped(FramePacer::Clock::now())) window.Show(host.Renderer().Render());
        // Once a second of frames, how many of them could not be shown.
        if (const auto tally = pacer->Report(kReportFrames); tally && tally->dropped > 0) {
            host.Say("window dropped " + std::to_string(tally->dropped) + " of the last " +
                     std::to_string(tally->stepped) + " frames");
            engine::Trace::Record("window", "frames-dropped",
                                  {{"dropped", tally->dropped}, {"frames", tally->stepped}});
        }
        // Sleeping after the drawing takes the drawing's time out of the wait instead of adding to
        // it.
        std::this_thread::sleep_until(pacer->Wait());
    });
    // The frame callback refers to the window, the fingers and the pacer above, so they have to
    // live until Play returns.
    return host.Play();
}
