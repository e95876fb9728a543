#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Trace.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RecyclingScroller.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

// A cell that counts how often it was filled.
class RowCell : public ScrollerCellView {
  public:
    int fills = 0;
};

// Records of 100 units, every third one of a second kind ("Ad") when `mixed` is set. For a record in
// `refused` the source takes a cell and then returns none.
class Rows : public Component, public IScrollerDataSource {
  public:
    int count = 20;
    bool mixed = false;
    std::vector<int> refused;
    std::vector<int> clicked;
    // Records filled with a cell.
    int filled = 0;
    ScrollerCellTemplate row{"Row",
                             Template([](Transform* parent) -> GameObject& { return MakeCell(parent); })};
    ScrollerCellTemplate ad{"Ad",
                            Template([](Transform* parent) -> GameObject& { return MakeCell(parent); })};

    int GetNumberOfCells(RecyclingScroller&) override { return count; }
    float GetCellViewSize(RecyclingScroller&, int) override { return 100; }
    ScrollerCellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int) override {
        auto* cell = static_cast<RowCell*>(scroller.GetCellView(mixed && dataIndex % 3 == 2 ? ad : row));
        if (!cell || std::find(refused.begin(), refused.end(), dataIndex) != refused.end()) return nullptr;
        ++cell->fills;
        ++filled;
        auto* button = cell->gameObject().GetComponent<Button>();
        button->onClick.Clear();
        button->onClick.Subscribe([this, dataIndex] { clicked.push_back(dataIndex); });
        return cell;
    }

  private:
    static GameObject& MakeCell(Transform* parent) {
        GameObject& object = GameObject::Create("Cell", parent);
        object.SetLayer(Layers::UI);
        object.AddComponent<RectTransform>();
        object.AddComponent<Image>();
        object.AddComponent<Button>();
        object.AddComponent<RowCell>();
        return object;
    }
};

// A vertical list 300 units tall in the middle of the screen (screen y 810 to 1110).
class ScrollerTest : public UiFixture {
  public:
    ScrollerTest() {
        TweenEngine::Reset();
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& view = MakeBox("List", canvas, {}, {600, 300});
        view.AddComponent<RectMask2D>();
        scroller = &view.AddComponent<RecyclingScroller>();
        rows = &view.AddComponent<Rows>();
        scroller->SetDataSource(rows, rows->LivenessToken());
        Frame();
    }
    ~ScrollerTest() override { TweenEngine::Reset(); }

    // Frames with the tween engine moving too, as the runtime does.
    void Run(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            world.RunFrames(1, dt);
            TweenEngine::Update(dt, dt);
        }
    }
    int CellObjects() const { return static_cast<int>(scroller->Container()->transform().children().size()); }
    int ActiveCellObjects() const {
        int active = 0;
        for (const Transform* child : scroller->Container()->transform().children())
            active += child->gameObject().activeSelf() ? 1 : 0;
        return active;
    }
    void SetViewportLength(float length) {
        auto* rect = scroller->gameObject().GetComponent<RectTransform>();
        rect->SetSizeDelta(scroller->scrollDirection == RecyclingScroller::ScrollDirection::Vertical
                               ? Vec2{600, length}
                               : Vec2{length, 300});
    }
    bool LiveCellNamed(const std::string& name) const {
        const GameObject* found = GameObject::Find(name);
        return found && found->activeInHierarchy();
    }

    TraceCapture trace;
    RecyclingScroller* scroller = nullptr;
    Rows* rows = nullptr;
};

TEST_F(ScrollerTest, KeepsCellsOnlyForTheRecordsInViewAndReusesTheOthers) {
    scroller->ReloadData(0);
    EXPECT_EQ(scroller->StartDataIndex(), 0);
    EXPECT_EQ(scroller->EndDataIndex(), 2);
    EXPECT_EQ(CellObjects(), 3);
    EXPECT_TRUE(LiveCellNamed("Row_0") && LiveCellNamed("Row_2"));
    EXPECT_FALSE(LiveCellNamed("Row_3"));

    // Half a cell on: four records overlap the view, and one new cell is built for them.
    scroller->SetScrollPosition(150);
    EXPECT_EQ(scroller->StartDataIndex(), 1);
    EXPECT_EQ(scroller->EndDataIndex(), 4);
    EXPECT_EQ(CellObjects(), 4);
    // Far on: the same four cells show other records, and the ones that left are not found by name.
    scroller->SetScrollPosition(1250);
    EXPECT_EQ(scroller->StartDataIndex(), 12);
    EXPECT_EQ(scroller->EndDataIndex(), 15);
    EXPECT_EQ(CellObjects(), 4);
    EXPECT_FALSE(LiveCellNamed("Row_1"));
    EXPECT_TRUE(LiveCellNamed("Row_12") && LiveCellNamed("Row_15"));
    EXPECT_EQ(scroller->GetCellViewAtDataIndex(13)->gameObject().name(), "Row_13");

    // Each record's cell sits at its place: record 13 is the second in view, 50 units below the top.
    Frame();
    const Rect cell =
        scroller->GetCellViewAtDataIndex(13)->gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(cell.y + cell.height, 1110 - 50);

    // A tap on a live cell reaches it; the parked ones can't be found to tap.
    Tap(AtCentre({0, 50}));
    EXPECT_EQ(rows->clicked, std::vector<int>{13});

    const auto visible = trace.Of("scroller", "visible");
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible.back()["first"], 12);
    EXPECT_EQ(visible.back()["last"], 15);
    EXPECT_EQ(trace.Of("scroller", "reload").size(), 1u);
}

TEST_F(ScrollerTest, ParkedCellsServeOnlyTheirOwnTemplate) {
    rows->mixed = true;
    scroller->ReloadData(0);
    EXPECT_TRUE(LiveCellNamed("Row_0") && LiveCellNamed("Row_1") && LiveCellNamed("Ad_2"));
    scroller->SetScrollPosition(300);
    // Records 3, 4 reuse the row cells; 5 reuses the ad cell.
    EXPECT_TRUE(LiveCellNamed("Row_3") && LiveCellNamed("Row_4") && LiveCellNamed("Ad_5"));
    EXPECT_EQ(CellObjects(), 3);
    for (const auto& h : {3, 4, 5}) {
        const auto* cell = scroller->GetCellViewAtDataIndex(h);
        EXPECT_EQ(cell->cellIdentifier, h == 5 ? "Ad" : "Row");
    }
}

TEST_F(ScrollerTest, ReloadKeepsOrSetsThePosition) {
    scroller->ReloadData(0);
    scroller->SetScrollPosition(500);
    scroller->ReloadData();
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 500);
    // Fewer records: the kept position comes back inside the new ends.
    rows->count = 5;
    scroller->ReloadData();
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 200);
    EXPECT_EQ(scroller->EndDataIndex(), 4);
    rows->count = 20;
    scroller->ReloadData(1);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 1700);
    EXPECT_FLOAT_EQ(scroller->NormalizedScrollPosition(), 1);
    // An empty list has no cells in view and nothing to snap to.
    rows->count = 0;
    scroller->ReloadData(0.5f);
    EXPECT_EQ(scroller->StartDataIndex(), -1);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0);
    bool snapped = false;
    scroller->scrollerSnapped.Subscribe([&](RecyclingScroller&, int, ScrollerCellView*) { snapped = true; });
    scroller->Snap();
    Run(30);
    EXPECT_FALSE(snapped);
    const auto reloads = trace.Of("scroller", "reload");
    ASSERT_EQ(reloads.size(), 5u);
    EXPECT_EQ(reloads.back()["count"], 0);
}

TEST_F(ScrollerTest, JumpsToARecordWithOffsetsAtOnceOrOverATween) {
    scroller->ReloadData(0);
    int arrived = 0;
    // Record 10's centre onto the viewport's centre: 1000 + 50 - 150.
    scroller->JumpToDataIndex(10, 0.5f, 0.5f, 0.3f, Ease::Linear, [&] { ++arrived; });
    EXPECT_TRUE(scroller->IsTweening());
    Run(9);
    EXPECT_GT(scroller->ScrollPosition(), 0);
    EXPECT_LT(scroller->ScrollPosition(), 900);
    EXPECT_EQ(arrived, 0);
    Run(20);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 900);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(LiveCellNamed("Row_10"));
    // The ends clamp a jump; without a tween it arrives at once.
    scroller->JumpToDataIndex(19, 0, 0, 0, Ease::Linear, [&] { ++arrived; });
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 1700);
    EXPECT_EQ(arrived, 2);
    // A record outside the list is taken as the nearest end, and the jump still completes.
    scroller->JumpToDataIndex(-4, 0, 0, 0, Ease::Linear, [&] { ++arrived; });
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0);
    EXPECT_EQ(arrived, 3);
}

struct LayoutCase {
    const char* name;
    int count;
    RecyclingScroller::ScrollDirection direction;
    float spacing, paddingStart, paddingEnd;
    // Run after a reload at the start; `jumps` counts the completions of the jumps it makes.
    std::function<void(ScrollerTest&, int& jumps)> act;
    float position;
    int first, last;
    int cellObjects;     // live and parked
    int fills;           // records the act filled; -1: not counted
    int jumps;           // jump completions
    const char* traced;  // the trace record whose last one holds the position; none: not checked
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollerLayout : public ScrollerTest, public ::testing::WithParamInterface<LayoutCase> {};

// Records of 100 units in a viewport 300 tall (600 wide across, or along when horizontal).
TEST_P(ScrollerLayout, ShowsExactlyTheRecordsInViewAtTheirPlaces) {
    const LayoutCase& c = GetParam();
    rows->count = c.count;
    scroller->scrollDirection = c.direction;
    scroller->spacing = c.spacing;
    scroller->paddingStart = c.paddingStart;
    scroller->paddingEnd = c.paddingEnd;
    scroller->ReloadData(0);
    Run(1);
    rows->filled = 0;
    int jumps = 0;
    c.act(*this, jumps);
    Run(40);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), c.position);
    EXPECT_EQ(scroller->StartDataIndex(), c.first);
    EXPECT_EQ(scroller->EndDataIndex(), c.last);
    if (c.cellObjects >= 0) EXPECT_EQ(CellObjects(), c.cellObjects);
    EXPECT_EQ(ActiveCellObjects(), c.first < 0 ? 0 : c.last - c.first + 1) << "extra cells are parked";
    if (c.fills >= 0) EXPECT_EQ(rows->filled, c.fills);
    EXPECT_EQ(jumps, c.jumps);
    for (int i = c.first; c.first >= 0 && i <= c.last; ++i) {
        const ScrollerCellView* cell = scroller->GetCellViewAtDataIndex(i);
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->gameObject().name(), "Row_" + std::to_string(i));
        const Vec2 placed = cell->gameObject().GetComponent<RectTransform>()->anchoredPosition();
        const float start = c.paddingStart + static_cast<float>(i) * (100 + c.spacing);
        EXPECT_FLOAT_EQ(c.direction == RecyclingScroller::ScrollDirection::Vertical ? -placed.y : placed.x,
                        start)
            << i;
    }
    if (c.traced) {
        const auto records = trace.Of("scroller", c.traced);
        ASSERT_FALSE(records.empty());
        EXPECT_FLOAT_EQ(records.back()["position"].get<float>(), c.position);
    }
}

constexpr auto kVertical = RecyclingScroller::ScrollDirection::Vertical;
constexpr auto kHorizontal = RecyclingScroller::ScrollDirection::Horizontal;

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollerLayout,
    ::testing::Values(
        LayoutCase{"EmptyListCompletesAJumpAtOnce", 0, kVertical, 0, 0, 0,
                   [](ScrollerTest& t, int& jumps) {
                       t.scroller->JumpToDataIndex(3, 0.5f, 0.5f, 0.3f, Ease::Linear, [&] { ++jumps; });
                   },
                   0, -1, -1, 0, 0, 1, "reload"},
        LayoutCase{"OneCellTakesAJumpPastTheEndAsItsOwn", 1, kVertical, 0, 0, 0,
                   [](ScrollerTest& t, int& jumps) {
                       t.scroller->JumpToDataIndex(5, 0.5f, 0.5f, 0.3f, Ease::Linear, [&] { ++jumps; });
                   },
                   0, 0, 0, 1, 0, 1, "reload"},
        LayoutCase{"HorizontalJumpPastTheEndStopsAtTheEnd", 20, kHorizontal, 0, 0, 0,
                   [](ScrollerTest& t, int& jumps) {
                       t.scroller->JumpToDataIndex(25, 0, 0, 0.3f, Ease::Linear, [&] { ++jumps; });
                   },
                   1400, 14, 19, 7, -1, 1, nullptr},
        // Cells at 20 + 110 i; 2240 long in all. A reload at the end fills only the records it shows.
        LayoutCase{"SpacingAndPaddingReloadedAtTheEnd", 20, kVertical, 10, 20, 30,
                   [](ScrollerTest& t, int&) { t.scroller->ReloadData(1); }, 1940, 17, 19, 3, 3, 0, "reload"},
        LayoutCase{"ViewportGrownShowsTheRecordsNowInView", 20, kVertical, 0, 0, 0,
                   [](ScrollerTest& t, int&) {
                       t.SetViewportLength(600);
                       t.Run(1);
                   },
                   0, 0, 5, 6, 6, 0, "resize"},
        LayoutCase{"ViewportShrunkParksTheCellsOutOfView", 20, kVertical, 0, 0, 0,
                   [](ScrollerTest& t, int&) {
                       t.scroller->SetScrollPosition(500);
                       t.SetViewportLength(150);
                       t.Run(1);
                   },
                   500, 5, 6, 3, -1, 0, "resize"},
        LayoutCase{"ViewportGrownAtTheEndKeepsInsideTheNewBounds", 20, kVertical, 0, 0, 0,
                   [](ScrollerTest& t, int&) {
                       t.scroller->ReloadData(1);
                       t.SetViewportLength(600);
                       t.Run(1);
                   },
                   1400, 14, 19, 6, -1, 0, "resize"},
        LayoutCase{"ReloadDuringAJumpEndsItAndCompletesIt", 20, kVertical, 0, 0, 0,
                   [](ScrollerTest& t, int& jumps) {
                       t.scroller->JumpToDataIndex(10, 0.5f, 0.5f, 0.3f, Ease::Linear, [&] { ++jumps; });
                       t.Run(5);
                       t.scroller->ReloadData(0);
                       EXPECT_EQ(jumps, 1) << "completed by the reload";
                       EXPECT_FALSE(t.scroller->IsTweening());
                   },
                   0, 0, 2, -1, -1, 1, "reload"},
        LayoutCase{"NewJumpEndsAndCompletesTheRunningOne", 20, kVertical, 0, 0, 0,
                   [](ScrollerTest& t, int& jumps) {
                       t.scroller->JumpToDataIndex(10, 0.5f, 0.5f, 0.3f, Ease::Linear, [&] { ++jumps; });
                       t.Run(5);
                       t.scroller->JumpToDataIndex(0, 0, 0, 0.3f, Ease::Linear, [&] { ++jumps; });
                       EXPECT_EQ(jumps, 1) << "the first is over once the second starts";
                   },
                   0, 0, 2, -1, -1, 2, nullptr}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// A data source that takes a cell and then returns none for its record: the cell is parked again, so
// it neither stays on show unnamed nor is lost to the next record.
TEST_F(ScrollerTest, ACellTakenButNotReturnedIsParkedForTheNextRecord) {
    rows->refused = {1};
    scroller->ReloadData(0);
    EXPECT_EQ(scroller->StartDataIndex(), 0);
    EXPECT_EQ(scroller->EndDataIndex(), 2);
    EXPECT_EQ(scroller->GetCellViewAtDataIndex(1), nullptr);
    // Record 2 was filled with the cell record 1 gave back.
    EXPECT_EQ(ActiveCellObjects(), 2);
    EXPECT_EQ(CellObjects(), 2);
    scroller->SetScrollPosition(300);
    EXPECT_EQ(ActiveCellObjects(), 3);
    EXPECT_EQ(CellObjects(), 3);
}

// A snap a reload ends has snapped to nothing.
TEST_F(ScrollerTest, ASnapEndedByAReloadRaisesNoSnap) {
    scroller->ReloadData(0);
    scroller->SetScrollPosition(230);
    int snaps = 0;
    scroller->scrollerSnapped.Subscribe([&](RecyclingScroller&, int, ScrollerCellView*) { ++snaps; });
    scroller->Snap();
    Run(2);
    ASSERT_TRUE(scroller->IsTweening());
    scroller->ReloadData(0);
    Run(30);
    EXPECT_EQ(snaps, 0);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0);
}

TEST_F(ScrollerTest, ADragMovesTheListAndSnapsTheCellAtTheWatchPoint) {
    scroller->snapping = true;
    scroller->ReloadData(0);
    std::vector<int> snaps;
    scroller->scrollerSnapped.Subscribe([&](RecyclingScroller&, int dataIndex, ScrollerCellView* cell) {
        snaps.push_back(dataIndex);
        EXPECT_TRUE(cell && cell->dataIndex == dataIndex);
    });
    // Up by 230 pixels: the list is then at 230, its middle (380) over record 3, which centres at 200.
    InputFeed::PointerDown(AtCentre());
    Run(1);
    for (int i = 1; i <= 10; ++i) {
        InputFeed::PointerMove(AtCentre({0, 23.0f * static_cast<float>(i)}));
        Run(1);
    }
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 230);
    InputFeed::PointerUp();
    Run(30);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 200);
    EXPECT_EQ(snaps, std::vector<int>{3});
    EXPECT_TRUE(rows->clicked.empty()) << "a drag is no tap";
}

}  // namespace
}  // namespace engine::ui::testing
