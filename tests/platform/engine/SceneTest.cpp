#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "platform/engine/Log.h"

using namespace engine;

namespace {

class Keeper : public Component {};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the world, which writes to it as it goes
    World world;

    void SetUp() override {
        SceneManager::Register("TestA",
                               [this] { GameObject::Create("A").AddComponent<Recorder>(journal, "a"); });
        SceneManager::Register("TestB",
                               [this] { GameObject::Create("B").AddComponent<Recorder>(journal, "b"); });
    }
};

TEST_F(SceneFixture, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(world.LoadSceneNow("TestA"));
    auto& keeper = GameObject::Create("Keeper");
    keeper.AddComponent<Recorder>(journal, "keep");
    GameObject::DontDestroyOnLoad(keeper);
    world.Step(1 / 60.f);
    journal.clear();

    auto op = SceneManager::LoadSceneAsync("TestB");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    world.RunFrames(20);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    op->SetAllowSceneActivation(true);
    journal.clear();
    world.Step(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
    // The old scene is gone before the new one wakes; the survivor carries on.
    const std::vector<std::string> head(journal.begin(), journal.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

// A scene whose flow holds the next scene's load can still be left (its retry button reloads it): the
// later load comes in at once, and the held one ends with the scene it was asked from.
TEST_F(SceneFixture, AHeldLoadDoesNotHoldBackALaterOneAndEndsWhenItComesIn) {
    ASSERT_TRUE(world.LoadSceneNow("TestA"));
    auto held = SceneManager::LoadSceneAsync("TestB");
    held->SetAllowSceneActivation(false);
    world.RunFrames(20);
    auto reload = SceneManager::LoadSceneAsync("TestA");
    journal.clear();
    world.RunFrames(10);
    EXPECT_TRUE(reload->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Awake"), 1) << "the scene was built again";
    EXPECT_TRUE(held->isDone());
    // Allowed afterwards, the ended load brings nothing in.
    held->SetAllowSceneActivation(true);
    world.RunFrames(10);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(SceneFixture, UnknownSceneIsAnErrorNotACrash) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneFixture, TemplateWakesOnceItsTreeIsBuilt) {
    Templates::Register("Pair", [this](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("PairRoot", parent);
        root.AddComponent<Recorder>(journal, "root");
        GameObject::Create("PairChild", &root.transform()).AddComponent<Recorder>(journal, "child");
        return root;
    });
    GameObject* made = Templates::Find("Pair").Instantiate();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_FALSE(Templates::Find("Missing"));
}

}  // namespace
