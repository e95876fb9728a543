/*
 * Turns script lines into finger events and screen sizes for the engine. A touch line is checked
 * first against fixed limits, then read again when it runs, fed to InputFeed and followed by one
 * frame so that the game can react. The two verbs are linked through Screen, whose current size
 * bounds the touches that run later.
 */
#include "app/steps/TouchSteps.h"

#include <string>

#include "app/Host.h"
#include "app/Scenario.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Screen.h"

namespace {

constexpr int kMaxFinger = 9;

// Positions are held only to kMaxSide here, because a "screen" step may change the size before the
// touch runs.
void CheckTouch(const ScenarioStep& s) {
    NumberArg(s, 0, 0, kMaxFinger);
    const std::string& phase = TextArg(s, 1);
    if (phase != "down" && phase != "move" && phase != "up")
        throw ScenarioError{s.Where() + ": touch FINGER down|move|up X Y"};
    NumberArg(s, 2, 0, engine::Screen::kMaxSide);
    NumberArg(s, 3, 0, engine::Screen::kMaxSide);
}

}  // namespace

void AddTouchSteps() {
    Host::AddStep(
        "touch", [](Host&, const ScenarioStep& s) { CheckTouch(s); },
        [](Host& h, const ScenarioStep& s) {
            const int finger = static_cast<int>(NumberArg(s, 0, 0, kMaxFinger));
            const std::string& phase = s.args[1];
            // Now the real screen size is the limit: on a 1080 wide screen, x may be 0 to 1080.
            const engine::Vec2 at{static_cast<float>(NumberArg(s, 2, 0, engine::Screen::width())),
                                  static_cast<float>(NumberArg(s, 3, 0, engine::Screen::height()))};
            h.Say("touch " + s.rest);
            if (phase == "down") {
                engine::InputFeed::TouchDown(finger, at);
            } else {
                // A lift happens where the finger is: it moves there first.
                engine::InputFeed::TouchMove(finger, at);
                if (phase == "up") engine::InputFeed::TouchUp(finger);
            }
            h.AdvanceFrames(1);
        });
    Host::AddStep(
        "screen",
        [](Host&, const ScenarioStep& s) {
            NumberArg(s, 0, 1, engine::Screen::kMaxSide);
            NumberArg(s, 1, 1, engine::Screen::kMaxSide);
        },
        [](Host& h, const ScenarioStep& s) {
            // The check used the same limits, starting at 1, so neither side can be zero.
            const int width = static_cast<int>(NumberArg(s, 0, 1, engine::Screen::kMaxSide));
            const int height = static_cast<int>(NumberArg(s, 1, 1, engine::Screen::kMaxSide));
            h.Say("screen " + std::to_string(width) + "x" + std::to_string(height));
            engine::Screen::SetResolution(width, height);
        });
}
