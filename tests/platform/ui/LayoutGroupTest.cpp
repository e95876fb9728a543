#include <string>

#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

// A group whose rectangle is anchored at the screen's centre by its start edge (left for a row, top for a
// column), with three boxes of different sizes, the middle one inactive until a test turns it on.
class LayoutGroupTest : public UiFixture {
  public:
    LayoutGroup& MakeGroup(LayoutGroup::Axis axis) {
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& object = GameObject::Create("Group", &canvas.transform());
        object.SetLayer(Layers::UI);
        auto& rect = object.AddComponent<RectTransform>();
        rect.Place({}, {400, 400});
        rect.SetPivot(axis == LayoutGroup::Axis::Horizontal ? Vec2{0, 0.5f} : Vec2{0.5f, 1});
        auto& group = object.AddComponent<LayoutGroup>();
        group.axis = axis;
        group.padding = {.left = 10, .right = 20, .top = 30, .bottom = 40};
        group.spacing = 5;
        MakeBox("A", object, {}, {100, 50});
        MakeBox("B", object, {}, {60, 60}).SetActive(false);
        MakeBox("C", object, {}, {80, 120});
        return group;
    }
    static Rect ScreenRectOf(const std::string& name) {
        return GameObject::Find(name)->GetComponent<RectTransform>()->ScreenRect();
    }
    static Vec2 SizeOf(const std::string& name) {
        return GameObject::Find(name)->GetComponent<RectTransform>()->sizeDelta();
    }
};

TEST_F(LayoutGroupTest, ARowPlacesActiveChildrenLeftToRightAndSizesItselfToThem) {
    MakeGroup(LayoutGroup::Axis::Horizontal);
    Frame();
    // Start edge at x 540; across the axis the children are centred between the paddings (5 up).
    EXPECT_EQ(ScreenRectOf("A"), (Rect{550, 960 + 5 - 25, 100, 50}));
    EXPECT_EQ(ScreenRectOf("C"), (Rect{655, 960 + 5 - 60, 80, 120}));
    EXPECT_EQ(SizeOf("Group"), (Vec2{10 + 100 + 5 + 80 + 20, 400}));
    EXPECT_EQ(TopName(ScreenRectOf("C").Center()), "C");

    // A child turned on (or made at run time) takes its place in sibling order by the next frame.
    GameObject::Find("B")->SetActive(true);
    Frame();
    EXPECT_EQ(ScreenRectOf("B"), (Rect{655, 960 + 5 - 30, 60, 60}));
    EXPECT_EQ(ScreenRectOf("C").x, 720);
    EXPECT_EQ(SizeOf("Group").x, 10 + 100 + 5 + 60 + 5 + 80 + 20);
    EXPECT_EQ(TopName(ScreenRectOf("B").Center()), "B");
}

TEST_F(LayoutGroupTest, AColumnPlacesChildrenTopToBottom) {
    MakeGroup(LayoutGroup::Axis::Vertical);
    Frame();
    // Start edge at y 960; across the axis centred between the paddings (5 left).
    EXPECT_EQ(ScreenRectOf("A"), (Rect{540 - 5 - 50, 960 - 30 - 50, 100, 50}));
    EXPECT_EQ(ScreenRectOf("C"), (Rect{540 - 5 - 40, 960 - 30 - 50 - 5 - 120, 80, 120}));
    EXPECT_EQ(SizeOf("Group"), (Vec2{400, 30 + 50 + 5 + 120 + 40}));
}

TEST_F(LayoutGroupTest, WithoutContentSizingTheGroupKeepsItsSizeAndPivotsAreHonoured) {
    LayoutGroup& group = MakeGroup(LayoutGroup::Axis::Horizontal);
    group.contentSizing = false;
    GameObject::Find("A")->GetComponent<RectTransform>()->SetPivot({0, 0});
    group.SetLayout();
    EXPECT_EQ(SizeOf("Group"), (Vec2{400, 400}));
    EXPECT_EQ(ScreenRectOf("A"), (Rect{550, 960 + 5 - 25, 100, 50}));
}

}  // namespace
}  // namespace engine::ui::testing
