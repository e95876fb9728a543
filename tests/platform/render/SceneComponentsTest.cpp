/*
 * Checks that ActiveComponents returns the probes that are switched on at the moment of asking,
 * although the list may be kept between frames. ActiveProbes turns that list into object names,
 * which are compared in order. One test applies a single change to a fresh ProbeTree between two
 * asks; the other asks from inside OnEnable while a subtree is still being switched on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SceneComponents.h"

using namespace engine;

namespace {

// An AskingProbe counts as a Probe too, so E appears in the lists below beside the plain probes.
class Probe : public Component {};

// Asks for the list while its object is being switched on, as a camera or a brush may.
class AskingProbe : public Probe {
  public:
    // Null until a test wants a recording; an enabling before that leaves no record.
    std::vector<std::string>* seen = nullptr;

  protected:
    void OnEnable() override;
};

std::vector<std::string> ActiveProbes() {
    std::vector<std::string> names;
    for (const Probe* probe : ActiveComponents<Probe>()) names.push_back(probe->gameObject().name());
    return names;
}

void AskingProbe::OnEnable() {
    if (seen) *seen = ActiveProbes();
}

// A root with children A and B, each carrying a probe, and a probe on an inactive root C.
struct ProbeTree {
    World world;
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root.transform());
    GameObject& b = GameObject::Create("B", &root.transform());
    GameObject& c = GameObject::Create("C");

    ProbeTree() {
        a.AddComponent<Probe>();
        b.AddComponent<Probe>();
        c.AddComponent<Probe>();
        c.SetActive(false);
        world.Step(1 / 60.f);
    }
};

// The list is kept between frames; each kind of change alone is still seen at once.
TEST(ActiveComponents, EveryKindOfChangeIsSeenByTheNextAsk) {
    struct Case {
        const char* change;
        std::function<void(ProbeTree&)> make;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing", [](ProbeTree&) {}, {"A", "B"}},
        {"a component disabled", [](ProbeTree& t) { t.a.GetComponent<Probe>()->SetEnabled(false); }, {"B"}},
        {"an object switched off", [](ProbeTree& t) { t.b.SetActive(false); }, {"A"}},
        {"an object switched on", [](ProbeTree& t) { t.c.SetActive(true); }, {"A", "B", "C"}},
        {"a child moved under an inactive object",
         [](ProbeTree& t) { t.a.transform().SetParent(&t.c.transform()); },
         {"B"}},
        {"a component being destroyed",
         [](ProbeTree& t) { GameObject::Destroy(*t.b.GetComponent<Probe>()); },
         {"A"}},
        {"an object being destroyed", [](ProbeTree& t) { GameObject::Destroy(t.a); }, {"B"}},
        {"a component added", [](ProbeTree& t) { t.root.AddComponent<Probe>(); }, {"Root", "A", "B"}},
        {"an object made",
         [](ProbeTree&) { GameObject::Create("D").AddComponent<Probe>(); },
         {"A", "B", "D"}},
    };
    for (const Case& c : cases) {
        // A new tree for each case keeps one change from showing up in the next, and the first ask
        // fills the list that the change must then make stale.
        ProbeTree tree;
        EXPECT_EQ(ActiveProbes(), (std::vector<std::string>{"A", "B"})) << "kept before " << c.change;
        c.make(tree);
        EXPECT_EQ(ActiveProbes(), c.expected) << c.change;
        tree.world.Step(1 / 60.f);
    }
}

TEST(ActiveComponents, AListAskedForWhileATreeIsSwitchedOnIsNotKeptHalfDone) {
    ProbeTree tree;
    GameObject& d = GameObject::Create("D");
    GameObject& e = GameObject::Create("E", &d.transform());
    GameObject& f = GameObject::Create("F", &d.transform());
    std::vector<std::string> seenMidway;
    auto& asking = e.AddComponent<AskingProbe>();
    f.AddComponent<Probe>();
    d.SetActive(false);
    // Set while D is off, so the recording comes from the switching on below and not from E being
    // added.
    asking.seen = &seenMidway;
    d.SetActive(true);
    EXPECT_EQ(seenMidway, (std::vector<std::string>{"A", "B", "E"})) << "F was not on yet";
    // E's ask ran when F was still off; reusing its three names here would lose F.
    EXPECT_EQ(ActiveProbes(), (std::vector<std::string>{"A", "B", "E", "F"}));
}

}  // namespace
