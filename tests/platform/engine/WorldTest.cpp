/*
 * Drives a World through explicit frames and checks the order of lifecycle calls, the moment
 * destruction takes effect, the expiry of handles, name and type lookups, and transform
 * arithmetic. Components append "label.Event" lines to a journal vector as the world calls them,
 * and a test compares the whole sequence with the expected one. GameObject::Create takes no world
 * argument, so a World has to exist before the first object is made; the fixture holds one, and
 * the tests outside it declare their own. Time passes only through Step and RunFrames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "platform/engine/FindObjectOfType.h"
#include "platform/engine/Log.h"

using namespace engine;

namespace {

// Keeps one label's lines in journal order and strips the prefix, so "dup.Awake" comes out as
// "Awake". A test can then check one component without fixing how its calls interleave with those
// of others.
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& label) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start of the line. The added dot
    // keeps the label "dup" from also taking "dupSibling.Awake".
    for (const auto& line : journal)
        if (line.rfind(label + ".", 0) == 0) out.push_back(line.substr(label.size() + 1));
    return out;
}

class WorldTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order of declaration, so this must stay above the world.
    std::vector<std::string> journal;  // outlives the world, which writes to it as it goes
    World world;
};

// Awake and OnEnable run as a pair for each component before the next one wakes, a parent's
// components before its child's. Every Start then comes before the first Update.
TEST_F(WorldTest, WakeEnableAndStartOrderWithinOneBatch) {
    {
        // The batch lasts as long as this scope, so the inner braces are needed: the step below
        // must come after it has closed.
        World::Batch batch(world);
        auto& a = GameObject::Create("A");
        a.AddComponent<Recorder>(journal, "a1");
        a.AddComponent<Recorder>(journal, "a2");
        auto& b = GameObject::Create("B", &a.transform());
        b.AddComponent<Recorder>(journal, "b");
        EXPECT_TRUE(journal.empty()) << "nothing wakes before the batch is built";
    }
    world.Step(1 / 60.f);
    const std::vector<std::string> expected = {"a1.Awake", "a1.OnEnable", "a2.Awake",  "a2.OnEnable",
                                               "b.Awake",  "b.OnEnable",  "a1.Start",  "a2.Start",
                                               "b.Start",  "a1.Update",   "a2.Update", "b.Update"};
    EXPECT_EQ(journal, expected);
}

// Components that override only one per-frame phase, beside one that overrides both.
class PhaseCounter : public Component {
  public:
    // The two flags choose which phases this instance records, so one class can play all three
    // roles in the test below.
    explicit PhaseCounter(std::vector<std::string>& journal, std::string label, bool update, bool late)
        : journal_(journal), label_(std::move(label)), update_(update), late_(late) {}

  protected:
    void Update() override {
        // With the flag off the call passes to the base version and writes nothing, so the
        // instance stands in for a component without work in this phase.
        if (!update_) return Component::Update();
        journal_.push_back(label_ + ".Update");
    }
    void LateUpdate() override {
        if (!late_) return Component::LateUpdate();
        journal_.push_back(label_ + ".LateUpdate");
    }

  private:
    // Held by reference, so the vector must outlive the component.
    std::vector<std::string>& journal_;
    std::string label_;
    bool update_, late_;
};

// Within a phase the order is that in which components woke. "late" woke first, so it leads
// LateUpdate, yet its line still follows every Update of the frame.
TEST_F(WorldTest, EachPhaseCallsWhatOverridesItInWakeOrderFrameAfterFrame) {
    auto& o = GameObject::Create("O");
    o.AddComponent<PhaseCounter>(journal, "late", false, true);
    o.AddComponent<PhaseCounter>(journal, "both", true, true);
    auto& update = o.AddComponent<PhaseCounter>(journal, "update", true, false);
    world.RunFrames(2);
    update.SetEnabled(false);
    world.Step(1 / 60.f);
    // Enabling again gives "update" its old place back: in the last frame it runs before "new",
    // which woke later, and not after it.
    update.SetEnabled(true);
    GameObject::Create("P").AddComponent<PhaseCounter>(journal, "new", true, true);
    world.Step(1 / 60.f);
    const std::vector<std::string> frame = {"both.Update", "update.Update", "late.LateUpdate",
                                            "both.LateUpdate"};
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    // The third frame, with "update" disabled, gives three lines; the fourth gives six. With two
    // full frames of four lines before them, the journal holds 8 + 3 + 6 = 17.
    expected.insert(expected.end(), {"both.Update", "late.LateUpdate", "both.LateUpdate"});
    expected.insert(expected.end(), {"both.Update", "update.Update", "new.Update", "late.LateUpdate",
                                     "both.LateUpdate", "new.LateUpdate"});
    EXPECT_EQ(journal, expected);
}

TEST_F(WorldTest, AddingToAnActiveObjectOutsideABatchWakesAtOnce) {
    auto& a = GameObject::Create("A");
    a.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(WorldTest, InactiveObjectWakesWhenFirstActivated) {
    auto& a = GameObject::Create("A");
    // Must come before AddComponent: on an active object outside a batch the component would wake
    // at once.
    a.SetActive(false);
    a.AddComponent<Recorder>(journal, "a");
    world.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    a.SetActive(true);
    world.Step(1 / 60.f);
    // Turning the object off and on calls OnDisable and OnEnable at once, without a step. Awake
    // and Start are not repeated, as they belong to the first activation.
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                 "a.OnDisable", "a.OnEnable"}));
}

TEST_F(WorldTest, ObjectDestroyedWhileWakingGetsNoFurtherCall) {
    auto& a = GameObject::Create("Dup");
    // A control on another object: it shows that the step, the pause and the quit did reach live
    // components while "dup" stayed silent.
    auto& first = a.AddComponent<Recorder>(journal, "self");
    (void)first;
    auto& b = GameObject::Create("Dup2");
    {
        World::Batch batch(world);
        auto& r = b.AddComponent<Recorder>(journal, "dup");
        // The object is destroyed from inside its own first Awake, so neither this component's
        // OnEnable nor the sibling's Awake may follow.
        r.onAwake = [](Recorder& self) { GameObject::Destroy(self.gameObject()); };
        b.AddComponent<Recorder>(journal, "dupSibling");
    }
    // The reference is still usable here because destruction waits for the end of the frame, and
    // no step has run since the batch closed.
    auto handle = b.handle();
    world.Step(1 / 60.f);
    world.SendApplicationPause(true);
    world.SendApplicationQuit();
    EXPECT_EQ(Only(journal, "dup"), (std::vector<std::string>{"Awake"}));
    EXPECT_TRUE(Only(journal, "dupSibling").empty());
    EXPECT_FALSE(handle) << "a destroyed object reads as absent";
    EXPECT_EQ(Only(journal, "self"),
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Pause(true)", "Quit"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& a = GameObject::Create("A");
    a.AddComponent<Recorder>(journal, "a");
    auto& child = GameObject::Create("Child", &a.transform());
    child.AddComponent<Recorder>(journal, "c");
    world.Step(1 / 60.f);
    journal.clear();
    auto handle = a.handle();
    auto childHandle = child.handle();
    // Destroying the parent takes the child along, though only the parent is named.
    GameObject::Destroy(a);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    world.Step(1 / 60.f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    // Disabling runs from the parent down and destroying from the child up, so a parent's
    // OnDestroy comes after its children are done. No Update appears either: an object waiting to
    // be destroyed is left out of its last frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.OnDisable", "c.OnDisable", "c.OnDestroy", "a.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, ComponentHandleExpiresWithItsObject) {
    auto& a = GameObject::Create("A");
    // The handle is taken from the component itself but must expire when the object that owns it
    // goes.
    Handle<Recorder> h = a.AddComponent<Recorder>(journal, "a").HandleAs<Recorder>();
    EXPECT_TRUE(h);
    GameObject::Destroy(a);
    world.Step(1 / 60.f);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
}

// A component with nothing of its own, to stand beside another on one object.
class Plain : public Component {};

TEST_F(WorldTest, AComponentGetsAHandleToAnotherOnItsOwnObjectOnly) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a.transform());
    const auto& asker = a.AddComponent<Recorder>(journal, "a");
    // Added to the parent only. The child's component looks for it further down and must not find
    // it by climbing the hierarchy.
    Plain& own = a.AddComponent<Plain>();
    b.AddComponent<Recorder>(journal, "b");
    const Handle<Plain> found = asker.GetComponentHandle<Plain>();
    EXPECT_EQ(found.get(), &own);
    // The search includes the component that asks.
    EXPECT_EQ(asker.GetComponentHandle<Recorder>().get(), &asker);
    EXPECT_FALSE(b.GetComponent<Recorder>()->GetComponentHandle<Plain>())
        << "a child's object is not its own";
    // Destroys this one component and not its object, so the asker may still be used after the
    // step.
    GameObject::Destroy(own);
    world.Step(1 / 60.f);
    EXPECT_FALSE(found);
    EXPECT_FALSE(asker.GetComponentHandle<Plain>());
}

TEST_F(WorldTest, FindByNameAndPath) {
    auto& root = GameObject::Create("Canvas");
    auto& panel = GameObject::Create("Panel", &root.transform());
    auto& button = GameObject::Create("Button", &panel.transform());
    // A bare name is found at any depth, while a name with slashes is followed step by step from a
    // root. A path that breaks off gives null and not the deepest match.
    EXPECT_EQ(GameObject::Find("Button"), &button);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), &button);
    EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(button.Path(), "Canvas/Panel/Button");
}

TEST_F(WorldTest, ChildTransformFollowsParent) {
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    parent.transform().SetLocalPosition({0, 2, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    // The child's local (1, 0, 0) turned by 90 degrees about z becomes (0, 1, 0); adding the
    // parent's (0, 2, 0) gives (0, 3, 0).
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    // Setting a world position has to be undone through the parent: (5, 5, 0) less (0, 2, 0) is
    // (5, 3, 0), which turned back by 90 degrees is a local (3, -5, 0).
    child.transform().SetPosition({5, 5, 0});
    const Vec3 back = child.transform().position();
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
}

}  // namespace

namespace {

TEST(Transform, SiblingOrderMovesBothWays) {
    World world;
    auto& parent = GameObject::Create("P");
    for (const char* name : {"a", "b", "c", "d"}) GameObject::Create(name, &parent.transform());
    auto names = [&] {
        std::string s;
        for (auto* child : parent.transform().children()) s += child->gameObject().name();
        return s;
    };
    // The index counts places after the child has been taken out: "abcd" without "a" is "bcd", and
    // inserting at 2 gives "bcad".
    parent.transform().GetChild(0)->SetSiblingIndex(2);
    EXPECT_EQ(names(), "bcad");
    parent.transform().GetChild(3)->SetAsFirstSibling();
    EXPECT_EQ(names(), "dbca");
    // Child 1 of "dbca" is "b", so moving it to the end gives "dcab".
    parent.transform().GetChild(1)->SetAsLastSibling();
    EXPECT_EQ(names(), "dcab");
    EXPECT_EQ(parent.transform().GetChild(2)->GetSiblingIndex(), 2u);
}

// Two kinds of component, one derived from the other, so a search by the base finds either.
class Marker : public Component {};
class SpecialMarker : public Marker {};

TEST(FindObjectOfType, FindsTheFirstInHierarchyOrderOnActiveObjectsOnly) {
    World world;
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr) << "nothing carries one yet";
    // Made first, so it would win the search if inactive objects counted; the search that includes
    // them does return it.
    auto& hidden = GameObject::Create("Hidden");
    auto& hiddenMarker = hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    auto& first = GameObject::Create("First");
    auto& child = GameObject::Create("Child", &first.transform());
    auto& deep = child.AddComponent<SpecialMarker>();
    auto& second = GameObject::Create("Second");
    auto& secondMarker = second.AddComponent<Marker>();
    // Disabled on purpose: the search leaves out inactive objects, not disabled components, so
    // this one is found once the deep marker is gone.
    secondMarker.SetEnabled(false);

    EXPECT_EQ(FindObjectOfType<Marker>(), &deep) << "a root's whole tree comes before the next root";
    EXPECT_EQ(FindObjectOfType<SpecialMarker>(), &deep);
    EXPECT_EQ(FindObjectOfType<Marker>(true), &hiddenMarker) << "inactive objects only when asked";

    // No step follows before the next search, so the child still exists and must already be passed
    // over.
    GameObject::Destroy(child);
    EXPECT_EQ(FindObjectOfType<Marker>(), &secondMarker)
        << "an object waiting to be destroyed is absent; a disabled component is still found";
    EXPECT_EQ(FindObjectOfType<SpecialMarker>(), nullptr);
    world.Step(1 / 60.f);
    EXPECT_EQ(FindObjectOfType<Marker>(), &secondMarker);
}

}  // namespace
