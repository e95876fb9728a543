/*
 * Checks how a rectangle follows from its anchors, pivot, anchored position and size delta inside
 * its parent, and how that result and the object's Transform stay in step in both directions. The
 * tests build a small tree under a canvas, change an input and compare screen rectangles or world
 * positions with literal numbers. Those numbers rest on a 1080 x 1920 screen centred at 540, 960,
 * so a test that changes the resolution has to put it back. Whether a Transform is read at once,
 * after a Frame() or after a Sync() is part of what is being tested.
 */
#include <functional>

#include "platform/ui/CanvasScaler.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

class Layout : public UiFixture {};

struct PlaceCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the case's name instead
// of the struct's raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Placement : public Layout, public ::testing::WithParamInterface<PlaceCase> {};

// A 400 x 200 panel centred on the screen holds the object: its rectangle is x 340..740, y 860..1060.
TEST_P(Placement, PlacesTheRectangleInItsParent) {
    const PlaceCase& c = GetParam();
    auto& panel = GameObject::Create("Panel", &MakeCanvas("C").transform());
    panel.AddComponent<RectTransform>().Place({}, {400, 200});
    auto& rt = GameObject::Create("Object", &panel.transform()).AddComponent<RectTransform>();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rt.ScreenRect(), c.screen);
    // The transform follows: its world position is the pivot on the screen.
    const Vec3 world = rt.transform().position();
    EXPECT_EQ((Vec2{world.x, world.y}), rt.ScreenPivot());
    // Ties the pivot to the expected numbers and not just to ScreenPivot(): for "centred", 490 +
    // 100 * 0.5 = 540.
    EXPECT_FLOAT_EQ(world.x, c.screen.x + c.screen.width * c.pivot.x);
}

// The size delta is added to the span between the anchors. "Stretched with a margin" spans 400 x
// 200, and -40, -20 leaves 360 x 180, centred at x 360, y 870. "Stretched across the top" has no
// vertical span, so its height is the 60 alone; its top edge sits 5 below 1060, which puts the
// bottom at 995.
const PlaceCase kPlaceCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50}, {490, 935, 100, 50}},
    {"offset from the centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {30, -20},
     {100, 50},
     {520, 915, 100, 50}},
    {"lower-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}, {350, 870, 100, 50}},
    {"top-right anchor, pivot at the top right", {1, 1}, {1, 1}, {1, 1}, {}, {100, 50}, {640, 1010, 100, 50}},
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, {340, 860, 400, 200}},
    {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -20}, {360, 870, 360, 180}},
    {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {340, 995, 400, 60}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::ValuesIn(kPlaceCases));

TEST_F(Layout, ARootCanvasFillsTheScreenWithItsPivotAtTheCentre) {
    auto& canvas = MakeCanvas("C");
    const auto* rt = canvas.GetComponent<RectTransform>();
    EXPECT_EQ(rt->ScreenRect(), (Rect{0, 0, 1080, 1920}));
    // rect() is measured from the pivot, so a centred pivot gives a corner at minus half the size.
    EXPECT_EQ(rt->rect(), (Rect{-540, -960, 1080, 1920}));
    rt->Sync();
    EXPECT_EQ(canvas.transform().position(), (Vec3{540, 960, 0}));
}

TEST_F(Layout, MovingTheTransformMovesTheAnchoredPosition) {
    auto& box = MakeBox("Box", MakeCanvas("C"), {10, 20}, {100, 100});
    auto* rt = box.GetComponent<RectTransform>();
    box.transform().SetPosition({700, 500, 0});
    // The anchored position is worked back from the new world position: 700 - 540 = 160 and 500 -
    // 960 = -460.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{160, -460}));
    EXPECT_EQ(rt->ScreenRect(), (Rect{650, 450, 100, 100}));
    rt->SetAnchoredPosition({0, 0});
    EXPECT_EQ(box.transform().position(), (Vec3{540, 960, 0}));
}

TEST_F(Layout, AResizedParentKeepsTheChildAtItsAnchor) {
    auto& panel = GameObject::Create("Panel", &MakeCanvas("C").transform());
    auto& prt = panel.AddComponent<RectTransform>();
    prt.Place({}, {400, 200});
    auto& child = GameObject::Create("Corner", &panel.transform()).AddComponent<RectTransform>();
    child.SetAnchors({1, 1}, {1, 1});
    child.SetPivot({1, 1});
    child.SetSizeDelta({50, 50});
    // The panel grows about its centre, so its top-right corner goes from 740, 1060 to 840, 1160.
    // The child's pivot stays on that corner with an anchored position of zero.
    prt.SetSizeDelta({600, 400});
    EXPECT_EQ(child.ScreenRect(), (Rect{790, 1110, 50, 50}));
    EXPECT_EQ(child.anchoredPosition(), (Vec2{}));
    EXPECT_EQ(child.transform().position(), (Vec3{840, 1160, 0}));
}

TEST_F(Layout, TransformsReadDirectlyCatchUpWithTheLayoutByTheNextFrame) {
    auto& panel = GameObject::Create("Panel", &MakeCanvas("C").transform());
    auto& prt = panel.AddComponent<RectTransform>();
    prt.Place({}, {400, 200});
    auto& page = GameObject::Create("Page", &panel.transform()).AddComponent<RectTransform>();
    page.SetAnchors({0, 0}, {0, 0});
    page.SetSizeDelta({10, 10});
    EXPECT_EQ(page.transform().position(), (Vec3{340, 860, 0}));
    prt.SetSizeDelta({600, 200});
    // Widening by 200 moves the panel's left edge from 340 to 240. Nothing calls the page's
    // RectTransform after that, so the frame itself has to bring its Transform up to date.
    Frame();
    EXPECT_EQ(page.transform().position(), (Vec3{240, 860, 0})) << "read without touching the rect transform";
}

// Frames in which nothing changed skip the layout pass; each kind of change alone still reaches a
// Transform read directly by the next frame.
TEST_F(Layout, AfterQuietFramesEveryKindOfChangeStillReachesTheTransforms) {
    struct Case {
        const char* change;
        std::function<void(GameObject& canvas, RectTransform& panel)> make;
    };
    const Case cases[] = {
        {"the parent's size",
         [](GameObject&, RectTransform& panel) {
             panel.SetSizeDelta({600, 300});
         }},
        {"the parent's Transform",
         [](GameObject&, RectTransform& panel) {
             panel.transform().SetLocalPosition({-100, -50, 0});
         }},
        {"the screen", [](GameObject&, RectTransform&) { Screen::SetResolution(540, 960); }},
        {"a canvas scaler's setting",
         [](GameObject& canvas, RectTransform&) {
             // The same resolution the loop has already set, so the scaler's field is the one
             // thing that changes in this case.
             Screen::SetResolution(1080, 2340);
             canvas.GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;
         }},
    };
    for (const Case& c : cases) {
        // Set again for each case, because the screen case leaves 540 x 960 behind.
        Screen::SetResolution(1080, 2340);
        GameObject& canvas = MakeCanvas("C");
        canvas.AddComponent<CanvasScaler>().matchWidthOrHeight = 1;
        auto& panel = GameObject::Create("Panel", &canvas.transform()).AddComponent<RectTransform>();
        // In the canvas's lower-left corner, so that a change of the canvas's size in its own units
        // moves it.
        panel.Place({200, 100}, {400, 200}, {0, 0});
        auto& page = GameObject::Create("Page", &panel.transform()).AddComponent<RectTransform>();
        page.Place({5, 5}, {10, 10}, {0, 0});
        // Several frames without a change let the layout settle, so the change below has to be
        // noticed from the quiet state.
        Frame(3);
        const Vec3 before = page.transform().position();
        c.make(canvas, panel);
        Frame();
        // Must be read before Sync(), which would bring the Transform up to date and hide a change
        // the frame had missed.
        const Vec3 direct = page.transform().position();
        page.Sync();
        EXPECT_EQ(direct, page.transform().position()) << c.change;
        // Without this, a change that moved nothing would pass the comparison above.
        EXPECT_NE(direct, before) << c.change;
        GameObject::Destroy(canvas);
        Frame();
    }
    // The resolution is static state that outlives the loop. The checks above are EXPECTs, which
    // don't leave the function, so a failing case still gets here.
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(Layout, ScalesMultiplyDownTheTree) {
    auto& panel = GameObject::Create("Panel", &MakeCanvas("C").transform());
    panel.AddComponent<RectTransform>().Place({}, {400, 400});
    panel.transform().SetLocalScale({0.5f, 2, 1});
    auto& child = GameObject::Create("Child", &panel.transform()).AddComponent<RectTransform>();
    child.Place({100, 50}, {40, 20});
    child.transform().SetLocalScale({2, 1, 1});
    EXPECT_EQ(child.ScreenScale(), (Vec2{1, 2}));
    // The offset is scaled by the parent alone: 100 * 0.5 = 50 and 50 * 2 = 100. The size takes
    // the combined scale of 1, 2, so 40 x 20 becomes 40 x 40, and half of that is taken off to
    // reach the corner.
    EXPECT_EQ(child.ScreenRect(), (Rect{540 + 50 - 20, 960 + 100 - 20, 40, 40}));
}

TEST_F(Layout, ReparentingKeepsTheScreenPosition) {
    auto& canvas = MakeCanvas("C");
    auto& a = MakeBox("A", canvas, {-200, 0}, {300, 300});
    auto& b = MakeBox("B", canvas, {200, 100}, {50, 50});
    const Rect before = b.GetComponent<RectTransform>()->ScreenRect();
    // B stays at 740, 1060 on the screen while its anchor moves to A's centre at 340, 960, so its
    // anchored position is rewritten from 200, 100 to 400, 100.
    b.transform().SetParent(&a.transform());
    EXPECT_EQ(b.GetComponent<RectTransform>()->ScreenRect(), before);
    EXPECT_EQ(b.GetComponent<RectTransform>()->anchoredPosition(), (Vec2{400, 100}));
}

}  // namespace
}  // namespace engine::ui::testing
