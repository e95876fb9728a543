/*
 * Runs particle effects inside a test world and checks when they start, how long they play and
 * emit, and what they write to the trace. The fixture's helper adds systems that wait for an
 * explicit Play, and another reads the play records back as object paths in the order they were
 * written. Tests then step frames, stop effects or switch objects on and off, and compare the
 * system's state with those records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/particles/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystem& Add(GameObject& object, float duration = 0.5f, float lifetime = 0.2f) {
        // The false argument keeps the system from starting by itself on activation; the awake
        // test leaves it out to get the opposite.
        auto& system = object.AddComponent<ParticleSystem>(false);
        system.duration = duration;
        system.startLifetime = lifetime;
        return system;
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& record : trace.Of("particles", "play")) out.push_back(record["object"]);
        return out;
    }

    // Declared before the world, so it is constructed first and destroyed last.
    TraceCapture trace;
    World world;
};

TEST_F(ParticleSystemTest, PlayWithChildrenStartsEveryActiveEffectBelowAndRecordsEach) {
    auto& muzzle = GameObject::Create("Muzzle");
    auto& root = Add(muzzle);
    auto& flash = GameObject::Create("Flash", &muzzle.transform());
    Add(flash);
    auto& smoke = GameObject::Create("Smoke", &flash.transform());
    Add(smoke);
    auto& hidden = GameObject::Create("Hidden", &muzzle.transform());
    auto& hiddenSystem = Add(hidden);
    hidden.SetActive(false);
    auto& disabled = GameObject::Create("Disabled", &muzzle.transform());
    Add(disabled).SetEnabled(false);

    // Play takes the children along unless told otherwise. Flash and Smoke show that it goes down
    // more than one level; an inactive object and a disabled component are both passed over.
    root.Play();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Muzzle", "Muzzle/Flash", "Muzzle/Flash/Smoke"}));
    EXPECT_TRUE(smoke.GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_FALSE(hiddenSystem.isPlaying());

    // Drops the first three records, so that what follows comes from the second call alone.
    trace.Clear();
    root.Play(false);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Muzzle"}));
    // No frame has run since the first Play, so the root is still playing when it is started
    // again; the restart is recorded and counted all the same.
    EXPECT_EQ(trace.Of("particles", "play")[0]["wasPlaying"], true);
    EXPECT_EQ(root.playCount(), 2);
}

// Emits for 0.5 s and lives 0.2 s longer: looked at after 0.6 s and after 1 s of frames.
TEST_F(ParticleSystemTest, PlaysForItsDurationAndLifetimeOnItsClock) {
    struct Case {
        const char* name;
        bool loop, unscaled;
        float timeScale;
        bool playingAt06, emittingAt06, playingAt1;
    };
    // With 0.5 s of emission and 0.2 s of lifetime, a single run ends at 0.7 s. At 0.6 s it has
    // stopped emitting but still plays, and at 1 s it is over. A time scale of 0 holds the scaled
    // clock at 0, so the effect neither stops emitting nor ends.
    const Case cases[] = {
        {"one shot", false, false, 1, true, false, false},
        {"looping", true, false, 1, true, true, true},
        {"paused game holds it at its start", false, false, 0, true, true, true},
        {"unscaled runs while paused", false, true, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        auto& object = GameObject::Create("Fx");
        auto& system = Add(object, 0.5f, 0.2f);
        system.loop = c.loop;
        system.useUnscaledTime = c.unscaled;
        Time::SetTimeScale(c.timeScale);
        system.Play();
        // Steps of 0.05 s are fine enough to land between the end of emission and the end of the
        // effect.
        local.RunFor(0.6, 0.05f);
        EXPECT_EQ(system.isPlaying(), c.playingAt06);
        EXPECT_EQ(system.isEmitting(), c.emittingAt06);
        local.RunFor(0.4, 0.05f);
        EXPECT_EQ(system.isPlaying(), c.playingAt1);
    }
}

TEST_F(ParticleSystemTest, StopEndsTheEffectAndIsRecordedOnce) {
    auto& object = GameObject::Create("Fx");
    auto& system = Add(object);
    system.Stop();
    EXPECT_TRUE(trace.Of("particles", "stop").empty()) << "nothing to stop";
    system.Play();
    system.Stop();
    // The second Stop finds nothing playing and must leave no record, just like the one before
    // Play.
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    // An assertion, because the next line reads element 0.
    ASSERT_EQ(trace.Of("particles", "stop").size(), 1u);
    EXPECT_EQ(trace.Of("particles", "stop")[0]["object"], "Fx");
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithEachActivation) {
    auto& object = GameObject::Create("Ambient");
    // Switched off before the component is added; otherwise the system could start at once and the
    // check for no records would fail.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    auto& quiet = GameObject::Create("Quiet", &object.transform());
    Add(quiet);
    EXPECT_TRUE(Played().empty());
    object.SetActive(true);
    EXPECT_TRUE(system.isPlaying());
    // Quiet became active together with its parent but is absent here: starting on activation does
    // not take the children along as a plain Play does.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Ambient"}));
    object.SetActive(false);
    EXPECT_FALSE(system.isPlaying()) << "a hidden effect ends with its object";
    object.SetActive(true);
    // The trace was not cleared, so the two records are one for each activation.
    EXPECT_EQ(Played().size(), 2u);
}

}  // namespace
