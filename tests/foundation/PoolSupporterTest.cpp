/*
 * Tests how PoolSupporter makes copies of a template, queues them on return and hands them out
 * again, with a Runtime driving frames, timers and scene changes. A spawned copy takes its
 * template's instance id as its pooling id, which selects the queue it returns to and from which
 * the template's next spawn draws. The queues are static and outlive a test, so the fixture resets
 * them before each one. Time-based tests run to 0.9 and then 1.05 seconds to bracket a timer of
 * one second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/PoolSupporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Runtime.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Notes, at each spawn, what the copy looked like when it was prepared.
class TracedSupporter : public PoolSupporter {
  public:
    struct Seen {
        bool active;
        int poolingID;
    };
    std::vector<Seen> seen;

  protected:
    // Runs on each spawn, for a new copy and a reused one alike, so the list grows by one entry
    // per spawn.
    void OnPreSpawn() override { seen.push_back({gameObject().activeInHierarchy(), poolingID()}); }
    // Returns the derived type, on which the static_cast in the test relies. The copy constructor
    // also takes over the template's notes, so they are cleared to leave only the copy's own.
    std::shared_ptr<Component> Clone() const override {
        auto copy = std::make_shared<TracedSupporter>(*this);
        copy->seen.clear();
        return copy;
    }
};

struct Pool : ::testing::Test {
    Runtime world;

    // Drops queues left by an earlier test, whose objects belonged to another world.
    void SetUp() override { PoolSupporter::ResetPool(); }

    // An inactive template object with a supporter, as a scene holds one.
    static PoolSupporter& MakeTemplate(const char* name, float timer = 1, bool autoReturn = true) {
        auto& object = GameObject::Create(name);
        // Inactive before the component is added, so the template does not start the timer meant
        // for its copies.
        object.SetActive(false);
        auto& supporter = object.AddComponent<PoolSupporter>();
        supporter.timer = timer;
        supporter.autoReturn = autoReturn;
        return supporter;
    }
};

TEST_F(Pool, CopiesGoBackToTheirOwnTemplateAndComeOutFirstInFirstOut) {
    PoolSupporter& bullet = MakeTemplate("Bullet", 1, false);
    PoolSupporter& shell = MakeTemplate("Shell", 1, false);
    PoolSupporter& a = bullet.Spawn();
    PoolSupporter& b = bullet.Spawn();
    PoolSupporter& s = shell.Spawn();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.gameObject().name(), "Bullet(Clone)");
    EXPECT_TRUE(a.gameObject().activeInHierarchy());
    EXPECT_EQ(a.poolingID(), bullet.GetInstanceID());
    EXPECT_EQ(a.transform().parent()->gameObject().name(), "Ozmira Pool");
    b.ReturnToPool();
    a.ReturnToPool();
    s.ReturnToPool();
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_TRUE(a.inPool());
    // b was returned before a, so it comes out first although it was made second.
    EXPECT_EQ(&bullet.Spawn(), &b) << "the one that waited longest";
    EXPECT_EQ(&bullet.Spawn(), &a);
    // Bullet's queue is empty now, while s still waits in Shell's: the queues do not mix.
    EXPECT_FALSE(PoolSupporter::PoolAvailable(bullet.GetInstanceID()));
    EXPECT_TRUE(PoolSupporter::PoolAvailable(shell.GetInstanceID()));
    EXPECT_EQ(&shell.Spawn(), &s);
    EXPECT_FALSE(s.inPool());
}

TEST_F(Pool, AReturnTwiceInARowQueuesTheCopyOnce) {
    PoolSupporter& bullet = MakeTemplate("Bullet", 1, false);
    PoolSupporter& a = bullet.Spawn();
    a.ReturnToPool();
    a.ReturnToPool();
    // Takes the only entry; had the second return queued a again, the next spawn would hand out
    // the same object while it is in use.
    EXPECT_EQ(&bullet.Spawn(), &a);
    EXPECT_NE(&bullet.Spawn(), &a) << "a second copy is made, not the same one handed out twice";
}

TEST_F(Pool, WithPoolingOffEverySpawnIsNewAndEveryReturnDestroys) {
    PoolSupporter& bullet = MakeTemplate("Bullet", 1, false);
    bullet.enablePooling = false;
    PoolSupporter& a = bullet.Spawn();
    // The handle can still be asked after the object is gone; the reference a cannot.
    const auto handle = a.gameObject().handle();
    EXPECT_EQ(a.poolingID(), 0);
    EXPECT_EQ(a.transform().parent(), nullptr);
    a.ReturnToPool();
    // The handle is checked after a frame has run, by when the destroyed object is gone.
    world.Step(kDt);
    EXPECT_FALSE(handle);
    EXPECT_NE(&bullet.Spawn(), &bullet.Spawn());
    // With pooling off, not even the pool's root object is created.
    EXPECT_EQ(GameObject::Find("Ozmira Pool"), nullptr);
}

TEST_F(Pool, TheTimerCountsScaledSecondsFromEachActivation) {
    PoolSupporter& bullet = MakeTemplate("Bullet", 1);
    PoolSupporter& a = bullet.Spawn();
    world.RunFor(0.9);
    EXPECT_FALSE(a.inPool());
    // Paused game time holds it.
    Time::SetTimeScale(0);
    world.RunFor(2);
    EXPECT_FALSE(a.inPool());
    Time::SetTimeScale(1);
    // 0.9 + 0.15 = 1.05 scaled seconds, just past the timer; the two paused seconds do not count.
    world.RunFor(0.15);
    EXPECT_TRUE(a.inPool());
    // Spawned again, it gets its full second again.
    EXPECT_EQ(&bullet.Spawn(), &a);
    world.RunFor(0.9);
    EXPECT_FALSE(a.inPool());
    world.RunFor(0.15);
    EXPECT_TRUE(a.inPool());
}

TEST_F(Pool, ACopyDeactivatedByOtherMeansIsNotReturnedByItsTimer) {
    PoolSupporter& a = MakeTemplate("Bullet", 1).Spawn();
    world.RunFor(0.5);
    a.gameObject().SetActive(false);
    // Now 1.5 seconds after the spawn, past the one-second timer, yet the copy is not queued:
    // deactivation stopped the count.
    world.RunFor(1);
    EXPECT_FALSE(a.inPool());
    // Activated again, its timer starts over.
    a.gameObject().SetActive(true);
    // Had the first half second been kept, the timer would fire 0.5 seconds into this run.
    world.RunFor(0.9);
    EXPECT_FALSE(a.inPool());
    world.RunFor(0.15);
    EXPECT_TRUE(a.inPool());
}

TEST_F(Pool, ToPoolCancelsThePendingReturnAndReturnsAtOnce) {
    PoolSupporter& bullet = MakeTemplate("Bullet", 1);
    PoolSupporter& a = bullet.Spawn();
    world.RunFor(0.5);
    a.ToPool();
    EXPECT_TRUE(a.inPool());
    EXPECT_EQ(&bullet.Spawn(), &a);
    // 1.4 seconds after the first spawn but only 0.9 after the second, so a first timer left
    // running would have returned the copy by now.
    world.RunFor(0.9);
    EXPECT_FALSE(a.inPool()) << "the first timer would have fired by now";
}

TEST_F(Pool, TheCopyIsActiveWhenPreparedAndGetsItsIdAfter) {
    auto& object = GameObject::Create("Flash");
    object.SetActive(false);
    auto& flash = object.AddComponent<TracedSupporter>();
    flash.autoReturn = false;
    auto& copy = static_cast<TracedSupporter&>(flash.Spawn());
    copy.ReturnToPool();
    EXPECT_EQ(&flash.Spawn(), &copy);
    // One note from the new copy and one from its reuse.
    ASSERT_EQ(copy.seen.size(), 2u);
    EXPECT_TRUE(copy.seen[0].active);
    EXPECT_EQ(copy.seen[0].poolingID, 0) << "the id is set after the copy was prepared";
    // On reuse the copy still carries the id it was given after its first spawn.
    EXPECT_EQ(copy.seen[1].poolingID, flash.GetInstanceID());
}

TEST_F(Pool, SpawnUnderAParentKeepsTheCopyThereAtScaleOne) {
    PoolSupporter& bullet = MakeTemplate("Bullet", 1, false);
    // Template scale 3 and parent scale 2 differ from the expected 1, so a scale taken over from
    // the template would show.
    bullet.transform().SetLocalScale({3, 3, 3});
    auto& gun = GameObject::Create("Gun");
    gun.transform().SetLocalScale({2, 2, 2});
    PoolSupporter& a = bullet.Spawn({5, 0, 0}, gun.transform());
    EXPECT_EQ(a.transform().parent(), &gun.transform());
    EXPECT_EQ(a.transform().localScale(), Vec3::One());
    // The position is in world space: under the gun's scale of 2, a local x of 5 would end up at
    // 10.
    EXPECT_NEAR(a.transform().position().x, 5, 1e-4);
    a.ReturnToPool();
    auto& other = GameObject::Create("Other");
    EXPECT_EQ(&bullet.Spawn(other.transform()), &a) << "a reused copy moves under the new parent";
    EXPECT_EQ(a.transform().parent(), &other.transform());
    EXPECT_EQ(GameObject::Find("Ozmira Pool"), nullptr) << "parented spawns never use the pool root";
}

TEST_F(Pool, ThePoolRootAndItsCopiesOutliveTheScene) {
    SceneManager::Register("PoolSceneA", [] {});
    SceneManager::Register("PoolSceneB", [] {});
    world.LoadSceneNow("PoolSceneA");
    PoolSupporter& bullet = MakeTemplate("Bullet", 1, false);
    PoolSupporter& a = bullet.Spawn({1, 2, 3});
    a.ReturnToPool();
    const auto copy = a.HandleAs<PoolSupporter>();
    GameObject* root = GameObject::Find("Ozmira Pool");
    ASSERT_NE(root, nullptr);
    // The spawn position applies to the copy; the root stays at the origin with scale one, so it
    // does not shift or stretch what is put under it.
    EXPECT_EQ(root->transform().position(), Vec3::Zero());
    EXPECT_EQ(root->transform().localScale(), Vec3::One());
    world.LoadSceneNow("PoolSceneB");
    EXPECT_TRUE(copy) << "its root survives the scene change";
    EXPECT_EQ(GameObject::Find("Ozmira Pool"), root);
    // The id comes from the copy, because the template belonged to the scene that was just left.
    EXPECT_TRUE(PoolSupporter::PoolAvailable(a.poolingID()));
}

TEST_F(Pool, ACopyThatDiedWhileWaitingIsNeverHandedOutNorCountedAvailable) {
    SceneManager::Register("PoolSceneA", [] {});
    SceneManager::Register("PoolSceneB", [] {});
    world.LoadSceneNow("PoolSceneA");
    // The template lives across scenes; its copies are left under a scene object.
    PoolSupporter& bullet = MakeTemplate("Bullet", 1, false);
    // The reverse of the test above: here the template survives the scene change and the waiting
    // copy does not.
    GameObject::DontDestroyOnLoad(bullet.gameObject());
    auto& holder = GameObject::Create("Holder");
    PoolSupporter& a = bullet.Spawn(holder.transform());
    a.ReturnToPool();
    const int id = bullet.GetInstanceID();
    ASSERT_TRUE(PoolSupporter::PoolAvailable(id));
    world.LoadSceneNow("PoolSceneB");
    // The queue may still hold an entry for the dead copy, but only a live one counts as
    // available.
    EXPECT_FALSE(PoolSupporter::PoolAvailable(id));
    // The spawn has to pass over the dead copy and return a live object.
    PoolSupporter& fresh = bullet.Spawn();
    EXPECT_TRUE(fresh.gameObject().activeInHierarchy());
    EXPECT_FALSE(fresh.gameObject().IsDestroying());
}

TEST_F(Pool, ObjectsPlacedInTheSceneAllReturnIntoQueueZero) {
    // Never spawned: their pooling id is still 0.
    auto& first = GameObject::Create("Placed").AddComponent<PoolSupporter>();
    auto& second = GameObject::Create("AlsoPlaced").AddComponent<PoolSupporter>();
    // Both objects are active from the start, so the default timer runs for them without a spawn.
    world.RunFor(1.05);
    for (const PoolSupporter* placed : {&first, &second}) {
        EXPECT_TRUE(placed->inPool());
        EXPECT_FALSE(placed->gameObject().activeSelf());
    }
    // A return goes by the pooling id, not by the object's own instance id, so no queue exists
    // under either of these.
    EXPECT_FALSE(PoolSupporter::PoolAvailable(first.GetInstanceID()));
    EXPECT_FALSE(PoolSupporter::PoolAvailable(second.GetInstanceID()));
    // Queue 0 holds both: with one of them gone, the other still waits there.
    GameObject::Destroy(first.gameObject());
    world.RunFrames(1);
    // The destroyed object does not hide the live one in the same queue.
    EXPECT_TRUE(PoolSupporter::PoolAvailable(0));
    GameObject::Destroy(second.gameObject());
    world.RunFrames(1);
    EXPECT_FALSE(PoolSupporter::PoolAvailable(0));
}

TEST_F(Pool, AResetPoolForgetsTheWaitingCopies) {
    PoolSupporter& bullet = MakeTemplate("Bullet", 1, false);
    PoolSupporter& a = bullet.Spawn();
    a.ReturnToPool();
    // Empties the queues but does not destroy the copies, so a can still be used below.
    PoolSupporter::ResetPool();
    EXPECT_FALSE(PoolSupporter::PoolAvailable(bullet.GetInstanceID()));
    EXPECT_NE(&bullet.Spawn(), &a);
    EXPECT_FALSE(a.gameObject().activeSelf()) << "it stays where it is, inactive";
}

}  // namespace
