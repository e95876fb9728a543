/*
 * Checks copying of object trees with GameObject::Instantiate: names, flags, poses, components,
 * instance ids and the moment the copy wakes. Copying builds an original with two children under a
 * holder; its tests copy that tree and read the Gauge on the copy, whose counters show which
 * lifecycle calls ran and how much of the tree existed by then. Gauge can be copied because it
 * overrides Clone; Fixed doesn't, so it is left out with a warning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// A component that can be copied, with a setting and a note of what it saw when it woke.
class Gauge : public Component {
  public:
    int level = 1;
    size_t childrenAtAwake = 0;
    int awakes = 0;
    int enables = 0;

  protected:
    void Awake() override {
        ++awakes;
        // Reads the root rather than its own transform, so a Gauge anywhere in a tree notes how
        // many children the top object had by then.
        childrenAtAwake = transform().root().childCount();
    }
    void OnEnable() override { ++enables; }
    std::shared_ptr<Component> Clone() const override {
        // The copy constructor carries level over, but also the counters, so these are zeroed;
        // otherwise the copy's counts would include the original's awakes and enables.
        auto copy = std::make_shared<Gauge>(*this);
        copy->childrenAtAwake = 0;
        copy->awakes = copy->enables = 0;
        return copy;
    }
};

// One that can't be copied.
class Fixed : public Component {};

TEST(InstanceId, EveryObjectAndComponentHasItsOwnForTheRun) {
    World world;
    std::set<int> ids;
    for (int i = 0; i < 3; ++i) {
        auto& object = GameObject::Create("O");
        ids.insert(object.GetInstanceID());
        ids.insert(object.AddComponent<Gauge>().GetInstanceID());
        ids.insert(object.AddComponent<Fixed>().GetInstanceID());
    }
    // Three rounds of one object and two components give nine ids; a duplicate would shrink the
    // set.
    EXPECT_EQ(ids.size(), 9u);
    auto& original = GameObject::Create("Original");
    auto& gauge = original.AddComponent<Gauge>();
    const int id = gauge.GetInstanceID();
    auto& copy = GameObject::Instantiate(original);
    EXPECT_EQ(gauge.GetInstanceID(), id);
    EXPECT_NE(copy.GetInstanceID(), original.GetInstanceID());
    // Clone copies the whole component, so this checks that the id isn't carried over with it.
    EXPECT_NE(copy.GetComponent<Gauge>()->GetInstanceID(), id);
}

struct Copying : ::testing::Test {
    World world;
    LogCapture log;
    GameObject* original = nullptr;
    GameObject* child = nullptr;

    void SetUp() override {
        World::Batch batch(world);
        auto& holder = GameObject::Create("Holder");
        // The offset makes world and local positions differ, so the pose checks can tell which one
        // a copy took.
        holder.transform().SetPosition({10, 0, 0});
        original = &GameObject::Create("Bullet", &holder.transform());
        original->transform().SetLocalPosition({1, 2, 3});
        original->transform().SetLocalEulerAngles({0, 0, 90});
        original->transform().SetLocalScale({2, 2, 2});
        original->SetLayer(8);
        original->SetTag("Ammo");
        original->AddComponent<Gauge>().level = 7;
        original->AddComponent<Fixed>();
        child = &GameObject::Create("Trail", &original->transform());
        child->transform().SetLocalPosition({0, -1, 0});
        child->AddComponent<Gauge>().SetEnabled(false);
        child->SetActive(false);
        GameObject::Create("Spark", &original->transform());
    }
};

TEST_F(Copying, TheWholeTreeWithItsSettingsAndCopyableComponents) {
    GameObject& copy = GameObject::Instantiate(*original);
    EXPECT_EQ(copy.name(), "Bullet(Clone)");
    EXPECT_EQ(copy.transform().parent(), nullptr);
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_EQ(copy.tag(), "Ammo");
    ASSERT_EQ(copy.transform().childCount(), 2u);
    EXPECT_EQ(copy.transform().GetChild(0)->gameObject().name(), "Trail");
    EXPECT_EQ(copy.transform().GetChild(1)->gameObject().name(), "Spark");
    // The copy's setting, not the class default; the one that can't be copied is left out and said.
    ASSERT_NE(copy.GetComponent<Gauge>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Gauge>()->level, 7);
    EXPECT_EQ(copy.GetComponent<Fixed>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fixed of 'Holder/Bullet' can't be copied"));
    // Without a parent it stands where the original stands in the world.
    const Vec3 at = copy.transform().position();
    // Holder x 10 plus local x 1 gives 11; y stays 2 because the holder has no offset there.
    EXPECT_NEAR(at.x, 11, 1e-4);
    EXPECT_NEAR(at.y, 2, 1e-4);
    EXPECT_NEAR(copy.transform().eulerAngles().z, 90, 1e-3);
    // Under a parent it takes the original's local pose.
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({0, 100, 0});
    GameObject& under = GameObject::Instantiate(*original, &parent.transform());
    EXPECT_EQ(under.transform().parent(), &parent.transform());
    // The parent's y of 100 shifts the world position but must not be worked into the local one.
    EXPECT_EQ(under.transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(under.transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(Copying, WakesOnceTheTreeExistsAndKeepsActiveAndEnabledFlags) {
    GameObject& copy = GameObject::Instantiate(*original);
    auto* gauge = copy.GetComponent<Gauge>();
    EXPECT_EQ(gauge->awakes, 1);
    EXPECT_EQ(gauge->enables, 1);
    // Trail and Spark make 2; the inactive Trail counts as well.
    EXPECT_EQ(gauge->childrenAtAwake, 2u) << "woke before its children were copied";
    GameObject& trail = copy.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(trail.activeSelf());
    auto* trailGauge = trail.GetComponent<Gauge>();
    EXPECT_EQ(trailGauge->awakes, 0);
    trail.SetActive(true);
    EXPECT_EQ(trailGauge->awakes, 1);
    EXPECT_FALSE(trailGauge->enabled());
    // Activating the object wakes the component, but OnEnable stays away because the copied
    // component is still disabled.
    EXPECT_EQ(trailGauge->enables, 0);
}

TEST_F(Copying, AnInactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
    original->SetActive(false);
    GameObject& copy = GameObject::Instantiate(*original);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.GetComponent<Gauge>()->awakes, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Gauge>()->awakes, 1);
    EXPECT_EQ(copy.GetComponent<Gauge>()->enables, 1);
}

}  // namespace
