/*
 * Turns input events fed from any thread into one snapshot per frame. Feed calls drop touch events
 * that don't fit the fed state, then queue the rest under the mutex. Once per frame the queue is
 * swapped out, replayed in order onto the fingers, keys and pointer, and the touch list is rebuilt
 * from the result. Reads return that snapshot without locking, so they belong on the main thread.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/input/InputFeed.h"

namespace engine {

namespace {

constexpr Vec3 kRestingAcceleration{0, 0, -1};

enum class Kind { Down, Move, Up, Cancel, Accel, KeyDown, KeyUp };

struct Fed {
    Kind kind;
    int finger = 0;
    Vec2 position{};
    Vec3 acceleration{};
    std::string key;
};

struct Finger {
    int id = 0;
    bool down = false;
    bool began = false;
    bool ended = false;
    bool canceled = false;
    Vec2 position{};
    // Base for the frame's delta: the position when the sample began, or where the finger landed
    // if it went down in this sample.
    Vec2 frameStart{};
};

struct State {
    // Fed side, shared with any thread.
    std::mutex mutex;
    std::vector<Fed> pending;
    // Fingers down after the last accepted event. This runs ahead of the sampled fingers and
    // decides which touch events get queued.
    std::set<int> fedDown;
    Vec2 fedPointer{};
    Vec3 fedAcceleration = kRestingAcceleration;

    // Sampled side, main thread only.
    std::int64_t frame = -1;
    std::vector<Finger> fingers;  // down, or ended in the sampled frame; in the order they began
    std::vector<Touch> touches;
    bool mouseDown = false;
    bool mouseHeld = false;
    bool mouseUp = false;
    Vec2 mousePosition{};
    Vec2 mouseDelta{};
    Vec3 acceleration = kRestingAcceleration;
    std::set<std::string, std::less<>> keysHeld;
    std::set<std::string, std::less<>> keysDown;
    std::set<std::string, std::less<>> keysUp;
};

State& S() {
    static State state;
    return state;
}

// Feeding and reading both fold names through here, so "Space" and "space" meet at one key. The
// unsigned char parameter matters because tolower is undefined for negative values.
std::string KeyName(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

void Push(Fed fed) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(fed));
}

// The result points into the vector, so adding or erasing a finger invalidates it.
Finger* FindFinger(int id) {
    for (Finger& f : S().fingers)
        if (f.id == id) return &f;
    return nullptr;
}

void Apply(const Fed& fed) {
    State& s = S();
    switch (fed.kind) {
        case Kind::Down: {
            Finger* f = FindFinger(fed.finger);
            if (f && f->down) return;
            if (f) {
                // Lifted and touched again in one frame: a new touch, so it moves behind the others.
                Finger again = *f;
                // The copy has to be taken before this erase, which shifts or removes the element
                // f points at.
                std::erase_if(s.fingers, [&](const Finger& x) { return x.id == fed.finger; });
                s.fingers.push_back(again);
                f = &s.fingers.back();
            } else {
                s.fingers.push_back(Finger{fed.finger});
                f = &s.fingers.back();
            }
            f->down = true;
            f->began = true;
            // The earlier lift no longer shows in the touch, which reads as Began, but mouseUp
            // stays set from it. For finger 0, up then down in one frame therefore gives both
            // button flags.
            f->ended = f->canceled = false;
            f->position = f->frameStart = fed.position;
            if (fed.finger == 0) {
                s.mouseDown = true;
                s.mousePosition = fed.position;
            }
            return;
        }
        case Kind::Move: {
            if (Finger* f = FindFinger(fed.finger); f && f->down) f->position = fed.position;
            // Finger 0 moves the pointer even while lifted, as a hovering mouse would.
            if (fed.finger == 0) s.mousePosition = fed.position;
            return;
        }
        case Kind::Up:
        case Kind::Cancel: {
            Finger* f = FindFinger(fed.finger);
            if (!f || !f->down) return;
            f->down = false;
            f->ended = fed.kind == Kind::Up;
            f->canceled = fed.kind == Kind::Cancel;
            // A cancel releases the button just as a lift does; only the touch phase tells them
            // apart.
            if (fed.finger == 0) s.mouseUp = true;
            return;
        }
        case Kind::Accel:
            s.acceleration = fed.acceleration;
            return;
        case Kind::KeyDown:
            // Repeated downs of a held key fail the insert, so GetKeyDown reports just the first.
            // A down and up in one frame leave the key in both keysDown and keysUp but not in
            // keysHeld.
            if (s.keysHeld.insert(fed.key).second) s.keysDown.insert(fed.key);
            return;
        case Kind::KeyUp:
            if (s.keysHeld.erase(fed.key) > 0) s.keysUp.insert(fed.key);
            return;
    }
}

// Order matters: finished fingers go and per-frame flags are cleared before the replay, which sets
// them anew; the touches are built last from the final state.
void Sample() {
    State& s = S();
    std::vector<Fed> fed;
    {
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short; events fed during the replay wait for the next sample.
        fed.swap(s.pending);
    }
    s.frame = Time::FrameCount();
    // Touches that ended were reported in the previous frame; they go now.
    std::erase_if(s.fingers, [](const Finger& f) { return !f.down; });
    for (Finger& f : s.fingers) {
        f.began = false;
        f.frameStart = f.position;
    }
    // Taken before the replay, so the delta spans all of the frame's moves.
    const Vec2 mouseStart = s.mousePosition;
    s.mouseDown = s.mouseUp = false;
    s.keysDown.clear();
    s.keysUp.clear();

    for (const Fed& f : fed) Apply(f);

    s.touches.clear();
    for (const Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Tested before began, so a tap inside one frame reads as Ended. Down at (10, 10), move to
        // (14, 10) and up gives a delta of (4, 0).
        if (!f.down) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.deltaPosition = f.position - f.frameStart;
        } else if (f.began) {
            // The delta stays zero even if the finger moved after landing; the position is already
            // the latest.
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - f.frameStart;
            // Judged by net movement, so a finger that leaves and returns within one frame is
            // Stationary.
            t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        s.touches.push_back(t);
    }
    const Finger* primary = FindFinger(0);
    s.mouseHeld = primary && primary->down;
    // Includes the jump to a new touch. Lifted at (100, 50) and put down at (300, 50), the
    // pointer's delta is (200, 0), while the touch's own delta is zero.
    s.mouseDelta = s.mousePosition - mouseStart;
}

}  // namespace

// ---- reads ------------------------------------------------------------------------------------

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseUp;
}
Vec3 Input::mousePosition() {
    return {S().mousePosition.x, S().mousePosition.y, 0};
}
Vec2 Input::pointerPosition() {
    return S().mousePosition;
}
Vec2 Input::pointerDelta() {
    return S().mouseDelta;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}
// Refers to the live list, which the next sample rewrites; copy it to keep a frame's touches.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

Vec3 Input::acceleration() {
    return S().acceleration;
}

bool Input::IsKeyName(std::string_view name) {
    static constexpr std::string_view kNamed[] = {"left",   "right",     "up",  "down",  "space",
                                                  "return", "backspace", "tab", "escape"};
    const std::string key = KeyName(name);
    // A single character must be a letter or digit: "A" folds to "a" and passes, "-" does not.
    if (key.size() == 1) return std::isalnum(static_cast<unsigned char>(key[0])) != 0;
    return std::find(std::begin(kNamed), std::end(kNamed), key) != std::end(kNamed);
}

bool Input::GetKey(std::string_view name) {
    return S().keysHeld.contains(KeyName(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return S().keysDown.contains(KeyName(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return S().keysUp.contains(KeyName(name));
}

std::int64_t Input::SampledFrame() {
    return S().frame;
}

void Input::SampleIfNeeded() {
    // Tests for a different frame, not a later one, so a frame count that starts over still
    // triggers a sample.
    if (S().frame != Time::FrameCount()) Sample();
}

void InstallInput(World& world) {
    InputFeed::Reset();
    world.AddFrameHook(FramePhase::EarlyUpdate, [] { Input::SampleIfNeeded(); });
}

// ---- feeding ----------------------------------------------------------------------------------

void InputFeed::TouchDown(int fingerId, Vec2 position) {
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        // Rejected events return before both the queue and the trace, so the trace lists accepted
        // touches only.
        if (!s.fedDown.insert(fingerId).second) return;
        if (fingerId == 0) s.fedPointer = position;
        s.pending.push_back({Kind::Down, fingerId, position, {}, {}});
    }
    // Recorded after the lock is released, so tracing never holds up other feeders or the sample.
    Trace::Record("input", "down", {{"finger", fingerId}, {"x", position.x}, {"y", position.y}});
}

void InputFeed::TouchMove(int fingerId, Vec2 position) {
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        if (fingerId == 0)
            s.fedPointer = position;
        else if (!s.fedDown.contains(fingerId))
            return;
        s.pending.push_back({Kind::Move, fingerId, position, {}, {}});
    }
    Trace::Record("input", "move", {{"finger", fingerId}, {"x", position.x}, {"y", position.y}});
}

void InputFeed::TouchUp(int fingerId) {
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        // The first up or cancel removes the finger, so a second one is dropped.
        if (s.fedDown.erase(fingerId) == 0) return;
        s.pending.push_back({Kind::Up, fingerId, {}, {}, {}});
    }
    Trace::Record("input", "up", {{"finger", fingerId}});
}

void InputFeed::TouchCancel(int fingerId) {
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        if (s.fedDown.erase(fingerId) == 0) return;
        s.pending.push_back({Kind::Cancel, fingerId, {}, {}, {}});
    }
    Trace::Record("input", "cancel", {{"finger", fingerId}});
}

void InputFeed::SetAcceleration(Vec3 reading) {
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        s.fedAcceleration = reading;
        s.pending.push_back({Kind::Accel, 0, {}, reading, {}});
    }
    Trace::Record("input", "acceleration", {{"x", reading.x}, {"y", reading.y}, {"z", reading.z}});
}

void InputFeed::KeyDown(std::string_view name) {
    // Unlike touches, keys are queued and traced unfiltered; repeats are sorted out during the
    // replay.
    Push({Kind::KeyDown, 0, {}, {}, KeyName(name)});
    Trace::Record("input", "key-down", {{"key", KeyName(name)}});
}

void InputFeed::KeyUp(std::string_view name) {
    Push({Kind::KeyUp, 0, {}, {}, KeyName(name)});
    Trace::Record("input", "key-up", {{"key", KeyName(name)}});
}

bool InputFeed::IsPointerHeld() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // True as soon as a down is fed, whereas GetMouseButton waits for the next sample.
    return s.fedDown.contains(0);
}

Vec2 InputFeed::PointerPosition() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.fedPointer;
}

Vec3 InputFeed::Acceleration() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.fedAcceleration;
}

// The fed side is cleared under the lock and the sampled side without it, so call this on the main
// thread.
void InputFeed::Reset() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.pending.clear();
        s.fedDown.clear();
        s.fedPointer = {};
        s.fedAcceleration = kRestingAcceleration;
    }
    s.frame = -1;
    s.fingers.clear();
    s.touches.clear();
    s.mouseDown = s.mouseHeld = s.mouseUp = false;
    s.mousePosition = s.mouseDelta = {};
    s.acceleration = kRestingAcceleration;
    s.keysHeld.clear();
    s.keysDown.clear();
    s.keysUp.clear();
}

}  // namespace engine
