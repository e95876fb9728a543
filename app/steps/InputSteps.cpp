/*
 * Registers verbs that play the player's hands and the phone's surroundings: pointer, keys,
 * accelerometer, network state and culture. Each handler feeds the simulated device, and those for
 * touch, motion and keys then advance frames so the game can react before the next scenario line.
 * The pointer's held state lives in InputFeed and carries over between steps, so "down", "drag"
 * and "up" must come in that order. Arguments are checked by one handler and parsed again by the
 * other when the step runs.
 */
#include "app/steps/InputSteps.h"

#include <sstream>
#include <string>

#include "app/Host.h"
#include "platform/device/Culture.h"
#include "platform/device/NetworkReachability.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"

namespace {

using engine::InputFeed;
using engine::Vec2;

// A jump of the accelerometer's x and y that any shake threshold the game allows counts as a shake.
constexpr engine::Vec3 kShakeJolt{1.5f, 1.5f, 0};
constexpr int kDefaultDragFrames = 10;

// Stream formatting drops trailing zeros, so 540 is logged as "540" and 1.5 as "1.5".
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Point(Vec2 p) {
    return Number(p.x) + " " + Number(p.y);
}

// The limits are the screen's size at the time of the call, so a point is tested against the
// current size again when the step runs.
Vec2 ScreenPoint(const ScenarioStep& s) {
    return {static_cast<float>(NumberArg(s, 0, 0, engine::Screen::width())),
            static_cast<float>(NumberArg(s, 1, 0, engine::Screen::height()))};
}

// Gives the path of the topmost object hit, or "nothing" when the ray meets no object.
std::string WhatIsAt(Vec2 p) {
    const engine::GameObject* top = engine::ui::EventSystem::Current().Raycast(p).gameObject.get();
    return top ? top->Path() : std::string("nothing");
}

engine::NetworkReachability ReachabilityArg(const ScenarioStep& s) {
    const std::string& name = TextArg(s, 0);
    if (name == "none") return engine::NetworkReachability::NotReachable;
    if (name == "carrier") return engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    if (name == "wifi") return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    throw ScenarioError{s.Where() + ": network none | carrier | wifi"};
}

// Both forms need a second word; its content is not checked here.
void CheckCulture(const ScenarioStep& s) {
    const std::string& which = TextArg(s, 0);
    if ((which != "ui" && which != "current") || !OptionalArg(s, 1))
        throw ScenarioError{s.Where() + ": culture ui NAME|none | culture current NAME"};
}

}  // namespace

void AddInputSteps() {
    Host::AddStep(
        "down", [](Host&, const ScenarioStep& s) { ScreenPoint(s); },
        [](Host& h, const ScenarioStep& s) {
            if (InputFeed::IsPointerHeld())
                throw ExpectationFailed{s.Where() + ": the finger is already down"};
            const Vec2 p = ScreenPoint(s);
            // Logged before the press, so the line names what lay under the finger before the game
            // reacted.
            h.Say("down " + Point(p) + " on " + WhatIsAt(p));
            InputFeed::PointerDown(p);
            h.AdvanceFrames(1);
        });
    Host::AddStep("up", nullptr, [](Host& h, const ScenarioStep& s) {
        if (!InputFeed::IsPointerHeld()) throw ExpectationFailed{s.Where() + ": the finger is not down"};
        h.Say("up " + Point(InputFeed::PointerPosition()));
        InputFeed::PointerUp();
        h.AdvanceFrames(1);
    });
    Host::AddStep(
        "drag",
        [](Host&, const ScenarioStep& s) {
            ScreenPoint(s);
            // The lower bound of 1 also keeps the division by the frame count in the run step from
            // dividing by zero.
            if (s.args.size() > 2) IntegerArg(s, 2, 1, 600);
        },
        [](Host& h, const ScenarioStep& s) {
            if (!InputFeed::IsPointerHeld())
                throw ExpectationFailed{s.Where() + ": drag needs the finger down"};
            // The start is read once, before the pointer moves, so each step is measured from the
            // same point.
            const Vec2 from = InputFeed::PointerPosition();
            const Vec2 to = ScreenPoint(s);
            const int frames =
                s.args.size() > 2 ? static_cast<int>(IntegerArg(s, 2, 1, 600)) : kDefaultDragFrames;
            h.Say("drag " + Point(from) + " to " + Point(to));
            // One step a frame, so the game sees the finger travel.
            for (int i = 1; i <= frames; ++i) {
                // Counting from 1 skips a frame at the start point and ends exactly on the target:
                // from x 100 to 200 in 10 frames, the first step is 110 and the last is 200.
                const float t = static_cast<float>(i) / static_cast<float>(frames);
                InputFeed::PointerMove(from + (to - from) * t);
                h.AdvanceFrames(1);
            }
        });
    Host::AddStep("shake", nullptr, [](Host& h, const ScenarioStep&) {
        // The jolt is added to the current reading and lasts one frame, then the old reading
        // returns. From rest (0, -1, 0) the game sees (1.5, 0.5, 0) and then (0, -1, 0) again.
        const engine::Vec3 rest = InputFeed::Acceleration();
        h.Say("shake");
        InputFeed::SetAcceleration(rest + kShakeJolt);
        h.AdvanceFrames(1);
        InputFeed::SetAcceleration(rest);
        h.AdvanceFrames(1);
    });
    Host::AddStep(
        "accel",
        [](Host&, const ScenarioStep& s) {
            for (size_t i = 0; i < 3; ++i) NumberArg(s, i, -16, 16);
        },
        [](Host& h, const ScenarioStep& s) {
            const engine::Vec3 v{static_cast<float>(NumberArg(s, 0, -16, 16)),
                                 static_cast<float>(NumberArg(s, 1, -16, 16)),
                                 static_cast<float>(NumberArg(s, 2, -16, 16))};
            h.Say("accelerometer " + Number(v.x) + " " + Number(v.y) + " " + Number(v.z));
            // Unlike a shake, this reading is not put back; it stays until another step changes
            // it.
            InputFeed::SetAcceleration(v);
            h.AdvanceFrames(1);
        });
    Host::AddStep(
        "key",
        [](Host&, const ScenarioStep& s) {
            if (!engine::Input::IsKeyName(TextArg(s, 0)))
                throw ScenarioError{
                    s.Where() + ": no key named " + Quoted(s.args[0]) +
                    " (left, right, up, down, space, return, escape, backspace, tab, a letter "
                    "or a digit)"};
        },
        [](Host& h, const ScenarioStep& s) {
            h.Say("key " + s.args[0]);
            // Press and release get a frame each, so the game can see the key held before it is
            // let go.
            InputFeed::KeyDown(s.args[0]);
            h.AdvanceFrames(1);
            InputFeed::KeyUp(s.args[0]);
            h.AdvanceFrames(1);
        });
    Host::AddStep(
        "network", [](Host&, const ScenarioStep& s) { ReachabilityArg(s); },
        [](Host& h, const ScenarioStep& s) {
            h.Say("network " + s.args[0]);
            // No frame is advanced here, so the game gets no chance to react until a later step
            // runs one.
            engine::Network::SetReachability(ReachabilityArg(s));
        });
    Host::AddStep(
        "culture", [](Host&, const ScenarioStep& s) { CheckCulture(s); },
        [](Host& h, const ScenarioStep& s) {
            h.Say("culture " + s.args[0] + " " + s.args[1]);
            // Only the "ui" form gives "none" a special meaning; the "current" form passes its
            // word on as written.
            if (s.args[0] == "ui")
                engine::Culture::SetInstalledUiCulture(s.args[1] == "none" ? std::string() : s.args[1]);
            else
                engine::Culture::SetCurrentCulture(s.args[1]);
        });
    Host::AddStep(
        "tap", [](Host&, const ScenarioStep& s) { RestText(s, 0); },
        [](Host& h, const ScenarioStep& s) {
            // The path is the whole rest of the line, so object names may contain spaces.
            engine::GameObject* target = engine::GameObject::Find(s.rest);
            if (!target) throw ExpectationFailed{s.Where() + ": nothing named " + Quoted(s.rest) + " to tap"};
            if (!target->activeInHierarchy())
                throw ExpectationFailed{s.Where() + ": " + Quoted(s.rest) +
                                        " is not active: nobody can tap it"};
            // On success the pointer is left held, to be released below. On failure a hit test at
            // the widget's centre names what covers it, if anything does.
            if (!engine::ui::PressWidget(*target)) {
                const engine::GameObject* top = engine::ui::HitAtCentre(*target).gameObject.get();
                throw ExpectationFailed{s.Where() + ": " + Quoted(s.rest) + " cannot be tapped" +
                                        (top ? ", '" + top->Path() + "' is on top of it" : std::string())};
            }
            // A widget that is not interactable is still pressed, and the log only notes it. The
            // state is read before frames run, and the target is not used after them, as the game
            // may destroy it in response.
            const auto* selectable = target->GetComponent<engine::ui::Selectable>();
            h.Say("tap " + s.rest +
                  (selectable && !selectable->IsInteractable() ? " (not interactable)" : ""));
            // As a finger does: the press in one frame, the release (and the click) in the next.
            h.AdvanceFrames(1);
            InputFeed::PointerUp();
            h.AdvanceFrames(1);
        });
}
