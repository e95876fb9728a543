/*
 * Checks the order in which the input manager turns pointer changes into flags and events within a
 * frame. Play() feeds the changes, clears the recorded events and steps the world once, so what
 * the test reads afterwards belongs to that frame. The recorded events also hold the held flag as
 * the handler saw it, which shows that events are raised before that flag is updated. Other tests
 * cover readers later in the frame, a second manager and the release of subscribers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/InputFeed.h"
#include "platform/runtime/Runtime.h"
#include "simulator/InputManager.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

enum Feed { kNothing, kDown, kUp, kTap, kUpThenDown };

struct Frame {
    const char* what;
    Feed feed;
    bool click, held, up;
    // Events in the order they were raised, each with the held flag its handler read.
    std::vector<std::string> events;
};

struct PointerInput : ::testing::Test {
    Runtime world;
    InputManager* input = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        input = &GameObject::Create("InputManager").AddComponent<InputManager>();
        // One step makes the manager the shared instance. The handlers subscribed below read
        // InputManager::Instance, so it has to be set before they can run.
        world.Step(kDt);
        ASSERT_EQ(InputManager::Instance.get(), input);
        // Returns a handler for the given event name. The flag is read inside the inner lambda, at
        // the moment of the event and not when subscribing.
        const auto record = [this](const char* name) {
            return [this, name] {
                events.push_back(std::string(name) + (InputManager::Instance->leftMouse ? " held" : " free"));
            };
        };
        input->OnMouseDown.Subscribe(record("down"));
        input->OnMouseUp.Subscribe(record("up"));
    }

    void Play(Feed feed) {
        const Vec2 at{540, 960};
        switch (feed) {
            case kNothing:
                break;
            case kDown:
                InputFeed::PointerDown(at);
                break;
            case kUp:
                InputFeed::PointerUp();
                break;
            case kTap:
                InputFeed::PointerDown(at);
                InputFeed::PointerUp();
                break;
            case kUpThenDown:
                InputFeed::PointerUp();
                InputFeed::PointerDown(at);
                break;
        }
        // Cleared before the step, so the list holds just the events of the frame about to run.
        events.clear();
        world.Step(kDt);
    }
};

TEST_F(PointerInput, OrderWithinAFrame) {
    // The rows form one sequence, and the held state carries over from row to row. With a press
    // and a release in the same frame, the release event comes first whichever was fed first: a
    // tap gives "up free", "down free" and leaves the button not held, while a release followed by
    // a press gives "up held", "down held" and leaves it held.
    const std::vector<Frame> frames = {
        {"press", kDown, true, true, false, {"down free"}},  // the held flag is still last frame's
        {"hold", kNothing, false, true, false, {}},
        {"release", kUp, false, false, true, {"up held"}},
        {"idle", kNothing, false, false, false, {}},
        {"tap within one frame", kTap, true, false, true, {"up free", "down free"}},
        {"idle after the tap", kNothing, false, false, false, {}},
        {"press again", kDown, true, true, false, {"down free"}},
        {"release and press in one frame", kUpThenDown, true, true, true, {"up held", "down held"}},
        {"release", kUp, false, false, true, {"up held"}},
    };
    for (const Frame& f : frames) {
        Play(f.feed);
        EXPECT_EQ(input->LeftMouseClick(), f.click) << f.what;
        EXPECT_EQ(input->LeftMouse(), f.held) << f.what;
        EXPECT_EQ(input->LeftMouseUp(), f.up) << f.what;
        EXPECT_EQ(events, f.events) << f.what;
    }
}

TEST_F(PointerInput, AReaderLaterInTheFrameSeesThisFramesFlags) {
    struct Reader : Component {
        bool sawClick = false;
        // Keeps a click once seen, so the check after the frame does not depend on the flag still
        // being set.
        void Update() override { sawClick = sawClick || InputManager::Instance->leftMouseClick; }
    };
    auto& reader = GameObject::Create("Reader").AddComponent<Reader>();
    world.Step(kDt);
    Play(kTap);
    EXPECT_TRUE(reader.sawClick);
}

TEST_F(PointerInput, ASecondInputManagerDestroysItself) {
    auto& copy = GameObject::Create("Copy").AddComponent<InputManager>();
    // A handle is kept because it can be tested after the object is gone; the reference to the
    // copy could not be used then.
    const auto object = copy.gameObject().handle();
    world.Step(kDt);
    EXPECT_FALSE(object);
    EXPECT_EQ(InputManager::Instance.get(), input);
}

}  // namespace

namespace {

// What a subscriber handed the release event (here a token it shares) is let go with the manager.
TEST_F(PointerInput, DestroyingTheManagerLetsGoOfTheReleaseSubscribers) {
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> held = token;
    input->OnMouseUp.Subscribe([token] { ++*token; });
    // From here the subscriber's captured copy is the last owner of the token. The weak pointer
    // therefore expires exactly when the event lets go of that subscriber.
    token.reset();
    ASSERT_FALSE(held.expired());
    GameObject::Destroy(input->gameObject());
    world.Step(kDt);
    EXPECT_TRUE(held.expired());
}

}  // namespace
