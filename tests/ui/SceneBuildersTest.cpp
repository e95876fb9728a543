#include <gtest/gtest.h>

#include "content/scenes/Builders.h"
#include "foundation/ButtonClick.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "tests/support/ClickSound.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A target whose action is declared on its base, as the game's feature and task-panel buttons are.
struct Acting : Component {
    // Counted outside the component too, so a call that reaches a destroyed one is seen.
    static inline int allCalls = 0;
    int calls = 0;
    size_t clicksWhenActing = 0;
    void Act() {
        ++allCalls;
        ++calls;
        clicksWhenActing = ClickSounds();
    }
};
struct Target : Acting {};

// A canvas with the click-sound service and a target on an object of its own, after the first frame.
struct BoundButton : ::testing::Test {
    Runtime world;
    Target* target = nullptr;
    ui::Canvas* canvas = nullptr;

    void SetUp() override {
        {
            World::Batch batch(world);
            AddClickSoundService();
            canvas = &build::Canvas("Canvas", nullptr);
            target = &GameObject::Create("Target").AddComponent<Target>();
        }
        world.Step(kDt);
        AudioBackend::Instance().Clear();
    }

    ui::Button& Build(ButtonClick::ClickSound when) {
        World::Batch batch(world);
        return build::Button("Button", &canvas->transform(), {0, 0}, {200, 100}, Color::White(), "Go",
                             *target, &Acting::Act, when);
    }
};

TEST_F(BoundButton, ATapRunsTheTargetsMethodOnceWithTheClickSoundWhereAsked) {
    struct Case {
        ButtonClick::ClickSound when;
        size_t clicksWhenActing;
        size_t clicksAfter;
    };
    using enum ButtonClick::ClickSound;
    for (const Case c : {Case{First, 1, 1}, Case{Last, 0, 1}, Case{ByAction, 0, 0}}) {
        AudioBackend::Instance().Clear();
        target->calls = 0;
        ui::Button& button = Build(c.when);
        world.Step(kDt);
        ASSERT_TRUE(button.Press());
        EXPECT_EQ(target->calls, 1) << static_cast<int>(c.when);
        EXPECT_EQ(target->clicksWhenActing, c.clicksWhenActing) << static_cast<int>(c.when);
        EXPECT_EQ(ClickSounds(), c.clicksAfter) << static_cast<int>(c.when);
        GameObject::Destroy(button.gameObject());
        world.Step(kDt);
    }
}

TEST_F(BoundButton, ATapOnceTheTargetIsGoneRunsNothing) {
    ui::Button& button = Build(ButtonClick::ClickSound::ByAction);
    world.Step(kDt);
    Acting::allCalls = 0;
    ASSERT_TRUE(button.Press());
    ASSERT_EQ(Acting::allCalls, 1);
    GameObject::Destroy(target->gameObject());
    world.Step(kDt);
    ASSERT_TRUE(button.Press()) << "the button outlives its target";
    EXPECT_EQ(Acting::allCalls, 1);
}

}  // namespace
