/*
 * Checks which graphics lie under a screen point and in what order, topmost first. Each table case
 * builds a small scene, probes one point given relative to the screen's centre, and compares the
 * full list of names hit. The cases cover sibling and canvas order, canvas groups, disabled parts,
 * masks and scaled parents. The remaining tests cover the event system's over-the-UI queries and
 * the details carried by a raycast result.
 */
#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

class HitTest : public UiFixture {};

struct HitCase {
    const char* name;
    // Receives the fixture so that plain lambdas can use its builder helpers; HitOrder passes
    // itself.
    std::function<void(HitTest&)> build;
    Vec2 probe;                     // relative to the screen's centre
    std::vector<std::string> hits;  // top first
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitOrder : public HitTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitOrder, ListsEveryTargetUnderThePointTopFirst) {
    GetParam().build(*this);
    // No frame runs between building and probing, so the hit test has to work from the scene as it
    // stands at that moment.
    EXPECT_EQ(HitNames(AtCentre(GetParam().probe)), GetParam().hits);
}

const HitCase kHitCases[] = {
    {"later sibling is on top",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         t.MakeBox("A", c, {}, {200, 200});
         t.MakeBox("B", c, {}, {100, 100});
     },
     {},
     {"B", "A"}},
    {"only the boxes that hold the point",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         t.MakeBox("A", c, {}, {200, 200});
         // B reaches 50 from the centre and A reaches 100, so the probe at x = 80 is inside A
         // alone.
         t.MakeBox("B", c, {}, {100, 100});
     },
     {80, 0},
     {"A"}},
    {"rectangle edges count as inside",
     [](HitTest& t) {
         // Half of 200 is 100, which puts the probe exactly on a corner.
         t.MakeBox("A", t.MakeCanvas("C"), {}, {200, 200});
     },
     {100, -100},
     {"A"}},
    {"nothing there",
     [](HitTest& t) {
         t.MakeBox("A", t.MakeCanvas("C"), {}, {200, 200});
     },
     {300, 0},
     {}},
    {"a child draws after its parent, before the parent's later sibling",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         auto& a = t.MakeBox("A", c, {}, {300, 300});
         t.MakeBox("A1", a, {}, {100, 100});
         t.MakeBox("B", c, {}, {200, 200});
     },
     {},
     {"B", "A1", "A"}},
    {"a higher sorting order wins over scene order",
     [](HitTest& t) {
         // Built first on purpose: by scene order alone Low would be on top.
         t.MakeBox("High", t.MakeCanvas("C5", 5), {}, {100, 100});
         t.MakeBox("Low", t.MakeCanvas("C0", 0), {}, {100, 100});
     },
     {},
     {"High", "Low"}},
    {"equal sorting orders: the later canvas is on top",
     [](HitTest& t) {
         t.MakeBox("First", t.MakeCanvas("C1", 3), {}, {100, 100});
         t.MakeBox("Second", t.MakeCanvas("C2", 3), {}, {100, 100});
     },
     {},
     {"Second", "First"}},
    {"a group that blocks no raycasts lets the point through to what is below",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         t.MakeBox("Below", c, {}, {200, 200});
         auto& group = t.MakeBox("Group", c, {}, {200, 200});
         // The setting covers the whole subtree, so neither the group's own image nor the box
         // inside it is hit.
         group.AddComponent<CanvasGroup>().blocksRaycasts = false;
         t.MakeBox("Inside", group, {}, {100, 100});
     },
     {},
     {"Below"}},
    {"a disabled canvas group blocks as usual",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         auto& group = t.MakeBox("Group", c, {}, {200, 200});
         auto& cg = group.AddComponent<CanvasGroup>();
         cg.blocksRaycasts = false;
         // Once disabled, the group no longer applies its blocksRaycasts value and the box is hit
         // again.
         cg.SetEnabled(false);
     },
     {},
     {"Group"}},
    {"a transparent group still blocks raycasts",
     [](HitTest& t) {
         auto& group = t.MakeBox("Group", t.MakeCanvas("C"), {}, {200, 200});
         group.AddComponent<CanvasGroup>().SetAlpha(0);
     },
     {},
     {"Group"}},
    {"inactive objects and their children are skipped",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         t.MakeBox("A", c, {}, {200, 200});
         auto& b = t.MakeBox("B", c, {}, {200, 200});
         t.MakeBox("B1", b, {}, {100, 100});
         // B1 is still active itself; it drops out because its parent is not.
         b.SetActive(false);
     },
     {},
     {"A"}},
    {"a disabled graphic and a graphic that is no raycast target are skipped",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         t.MakeBox("A", c, {}, {200, 200});
         // Both excluded boxes come after A and would be listed above it if they counted.
         t.MakeBox("Off", c, {}, {200, 200}).GetComponent<Image>()->SetEnabled(false);
         t.MakeBox("NoTarget", c, {}, {200, 200}).GetComponent<Image>()->raycastTarget = false;
     },
     {},
     {"A"}},
    {"a disabled canvas hides its whole tree",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         t.MakeBox("A", c, {}, {200, 200});
         c.GetComponent<Canvas>()->SetEnabled(false);
     },
     {},
     {}},
    {"graphics outside any canvas are not drawn",
     [](HitTest&) {
         auto& loose = GameObject::Create("Loose");
         // Anchored at the lower-left corner, this position is the screen centre, so the probe
         // would hit the image if it were drawn. The empty result is therefore due to the lacking
         // canvas.
         loose.AddComponent<RectTransform>().Place({540, 960}, {200, 200}, {0, 0});
         loose.AddComponent<Image>();
     },
     {},
     {}},
    {"a rect mask clips what lies below it",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         auto& view = GameObject::Create("View", &c.transform());
         // The view has a mask but no image, so it is never a hit itself. The content reaches 200
         // from the centre, yet the mask cuts it at 50, which leaves the probe at 150 with
         // nothing.
         view.AddComponent<RectTransform>().Place({}, {100, 100});
         view.AddComponent<RectMask2D>();
         t.MakeBox("Content", view, {}, {400, 400});
     },
     {150, 0},
     {}},
    {"inside the mask the content is hit",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         auto& view = GameObject::Create("View", &c.transform());
         view.AddComponent<RectTransform>().Place({}, {100, 100});
         view.AddComponent<RectMask2D>();
         t.MakeBox("Content", view, {}, {400, 400});
     },
     {40, 0},
     {"Content"}},
    {"a nested canvas that overrides sorting draws by its own order",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C", 0);
         auto& nested = t.MakeBox("Nested", c, {}, {100, 100});
         auto& nc = nested.AddComponent<Canvas>();
         // Order 10 now competes with the outer canvas's 0 and wins, although Later follows in the
         // hierarchy.
         nc.overrideSorting = true;
         nc.sortingOrder = 10;
         t.MakeBox("Later", c, {}, {200, 200});
     },
     {},
     {"Nested", "Later"}},
    {"a nested canvas without override draws in hierarchy order",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C", 0);
         // Without overrideSorting the order of 10 has no effect, and the later sibling stays on
         // top.
         t.MakeBox("Nested", c, {}, {100, 100}).AddComponent<Canvas>().sortingOrder = 10;
         t.MakeBox("Later", c, {}, {200, 200});
     },
     {},
     {"Later", "Nested"}},
    {"a parent's scale shrinks its children and their offsets",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         auto& panel = GameObject::Create("Panel", &c.transform());
         panel.AddComponent<RectTransform>().Place({}, {800, 800});
         // The child's offset shrinks from 200 to 100 and its width from 100 to 50, so it covers x
         // from 75 to 125 and the probe at 100 hits it.
         panel.transform().SetLocalScale({0.5f, 0.5f, 1});
         t.MakeBox("Child", panel, {200, 0}, {100, 100});
     },
     {100, 0},
     {"Child"}},
    {"a scaled parent's child is no longer where it would be unscaled",
     [](HitTest& t) {
         auto& c = t.MakeCanvas("C");
         auto& panel = GameObject::Create("Panel", &c.transform());
         panel.AddComponent<RectTransform>().Place({}, {800, 800});
         panel.transform().SetLocalScale({0.5f, 0.5f, 1});
         // Unscaled, this child would span 150 to 250 and contain the probe at 200; scaled, it
         // ends at 125.
         t.MakeBox("Child", panel, {200, 0}, {100, 100});
     },
     {200, 0},
     {}},
    {"a panel at scale zero catches nothing",
     [](HitTest& t) {
         auto& panel = t.MakeBox("Panel", t.MakeCanvas("C"), {}, {800, 800});
         // Both rectangles collapse onto the panel's centre. The probe is 10 away from it on each
         // axis, well inside the sizes they would have unscaled.
         panel.transform().SetLocalScale({0, 0, 1});
         t.MakeBox("Button", panel, {}, {100, 100});
     },
     {10, 10},
     {}},
    {"moving the transform moves the rectangle",
     [](HitTest& t) {
         auto& a = t.MakeBox("A", t.MakeCanvas("C"), {}, {100, 100});
         // The position is in screen coordinates: 540 + 300 is the probe's offset added to the
         // centre.
         a.transform().SetPosition({540 + 300, 960, 0});
     },
     {300, 0},
     {"A"}},
};

// Cases are numbered in the test names, and PrintTo supplies the readable description.
INSTANTIATE_TEST_SUITE_P(Cases, HitOrder, ::testing::ValuesIn(kHitCases));

TEST_F(HitTest, EveryLayerIsHitButOnlyTheUiLayerCountsAsOverTheUi) {
    auto& c = MakeCanvas("C");
    auto& world3d = MakeBox("OtherLayer", c, {}, {200, 200});
    world3d.SetLayer(Layers::Default);
    EXPECT_EQ(HitNames(AtCentre()), std::vector<std::string>{"OtherLayer"});
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(AtCentre()));

    MakeBox("Ui", c, {}, {100, 100});
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI(AtCentre()));
    // At x = 80 the smaller Ui box is left behind and the other layer's box is still hit, which
    // does not count as UI.
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(AtCentre({80, 0})));
}

TEST_F(HitTest, PointerOverUiFollowsThePointerAsSampledThisFrame) {
    MakeBox("Button", MakeCanvas("C"), {}, {100, 100});
    // The query without an argument uses the position taken at the last frame, unlike the one
    // above that is given a point. The finger is not down here, so a mere move is enough to count
    // as over the UI.
    InputFeed::PointerMove(AtCentre());
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI()) << "a move is seen from the next frame";
    Frame();
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI());
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());
    InputFeed::PointerMove(AtCentre({400, 0}));
    Frame();
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI());
}

TEST_F(HitTest, ResultsCarryTheirCanvasOrderAndDrawingDepth) {
    auto& c = MakeCanvas("C", 7);
    MakeBox("A", c, {}, {200, 200});
    MakeBox("B", c, {}, {200, 200});
    const auto results = EventSystem::Current().RaycastAll(AtCentre({10, 20}));
    // An assertion that stops the test, because the lines below index into the results.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject->name(), "B");
    EXPECT_EQ(results[0].sortingOrder, 7);
    // B is drawn after A and so has the greater depth, which puts it first while both share the
    // canvas order of 7.
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[0].screenPosition, AtCentre({10, 20}));
    EXPECT_EQ(results[0].graphic.get(), results[0].gameObject->GetComponent<Graphic>());
}

}  // namespace
}  // namespace engine::ui::testing
