/*
 * Measures the UI on generated scenes: hit tests, whole frames with a dragging finger, and list
 * scrolling beside a bare baseline. Each benchmark makes its own World first and then builds
 * objects through GameObject::Create, which is handed no world, so that order matters. Setup stays
 * outside the timed loops, and the benchmark argument sets the number of canvases or of list
 * records.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/Text.h"

namespace {

using namespace engine;

// A busy scene: `canvases` windows of 10 panels with 5 buttons (an image and a label each), beside as
// many plain 3D objects as UI objects.
void BuildScene(int canvases) {
    // Grows by 3 for each button, which makes 10 x 5 x 3 = 150 plain objects per canvas.
    int plain = 0;
    for (int c = 0; c < canvases; ++c) {
        auto& canvas = GameObject::Create("Canvas" + std::to_string(c));
        canvas.SetLayer(Layers::UI);
        canvas.AddComponent<ui::RectTransform>().Stretch();
        // Orders repeat, so five canvases get 0, 1, 2, 0, 1 and the scene has both distinct and
        // tied sorting orders.
        canvas.AddComponent<ui::Canvas>().sortingOrder = c % 3;
        for (int p = 0; p < 10; ++p) {
            auto& panel = GameObject::Create("Panel", &canvas.transform());
            panel.SetLayer(Layers::UI);
            // Panels sit 150 apart, from -750 to 600, and are 140 high, which leaves gaps of 10.
            panel.AddComponent<ui::RectTransform>().Place({0, 150.0f * (p - 5)}, {1000, 140});
            panel.AddComponent<ui::Image>();
            for (int b = 0; b < 5; ++b) {
                auto& button = GameObject::Create("Button", &panel.transform());
                button.SetLayer(Layers::UI);
                // Centres run from -400 to 400 with a width of 180, so the row spans -490 to 490
                // and fits the panel's 1000.
                button.AddComponent<ui::RectTransform>().Place({200.0f * (b - 2), 0}, {180, 120});
                button.AddComponent<ui::Image>();
                button.AddComponent<ui::Button>();
                auto& label = GameObject::Create("Label", &button.transform());
                label.AddComponent<ui::RectTransform>().Stretch();
                label.AddComponent<ui::Text>().SetText("Play");
                plain += 3;
            }
        }
    }
    for (int i = 0; i < plain; ++i) GameObject::Create("Prop" + std::to_string(i));
}

void BM_RaycastAll(benchmark::State& state) {
    World world;
    BuildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui::EventSystem::Current().RaycastAll({540, 960}));
    state.counters["uiObjects"] = static_cast<double>(state.range(0) * 160);
}
BENCHMARK(BM_RaycastAll)->Arg(1)->Arg(5)->Arg(20);

// A frame of the UI: the layout sync and the pointer's delivery, with a finger dragging.
void BM_UiFrame(benchmark::State& state) {
    World world;
    InstallInput(world);
    ui::InstallEventSystem(world);
    BuildScene(static_cast<int>(state.range(0)));
    // Pressed once and not released inside the loop, so each later move belongs to the same drag.
    InputFeed::PointerDown({540, 960});
    float x = 540;
    for (auto _ : state) {
        // Moves 3 units a frame, so the pointer's position changes every time. The test precedes
        // the step: x goes from 900 to 903 and only then jumps back to 200.
        x = x > 900 ? 200 : x + 3;
        InputFeed::PointerMove({x, 960});
        world.Step(1.0f / 60);
    }
    // The feed is driven through static calls and not through this world, so it is reset
    // explicitly before another benchmark runs.
    InputFeed::Reset();
}
BENCHMARK(BM_UiFrame)->Arg(1)->Arg(5)->Arg(20);

// A list of `count` records of 100 units in a viewport of 1600: 17 cells in view at most.
class Rows : public Component, public ui::IScrollerDataSource {
  public:
    int count = 0;
    // Builds one cell when invoked. The ScrollerCellView is needed because that is the type
    // GetCellView hands back to the scroller.
    ui::ScrollerCellTemplate row{"Row", Template([](Transform* parent) -> GameObject& {
                                     auto& cell = GameObject::Create("Row", parent);
                                     cell.AddComponent<ui::RectTransform>();
                                     cell.AddComponent<ui::Image>();
                                     cell.AddComponent<ui::ScrollerCellView>();
                                     return cell;
                                 })};
    int GetNumberOfCells(ui::RecyclingScroller&) override { return count; }
    float GetCellViewSize(ui::RecyclingScroller&, int) override { return 100; }
    // Ignores both indices, as all rows look alike, and leaves it to the scroller to supply a cell
    // for the template. The cost measured is thus the scroller's own, with no filling in of row
    // data.
    ui::ScrollerCellView* GetCellView(ui::RecyclingScroller& scroller, int, int) override {
        return scroller.GetCellView(row);
    }
};

// Shared by both list benchmarks so that they scroll inside the same 960 x 1600 area. The returned
// reference belongs to an object of the scene, so the caller's World has to outlive its use.
ui::RectTransform& Viewport() {
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::RectTransform>().Stretch();
    canvas.AddComponent<ui::Canvas>();
    auto& view = GameObject::Create("List", &canvas.transform());
    auto& rect = view.AddComponent<ui::RectTransform>();
    rect.Place({}, {960, 1600});
    return rect;
}

// Scrolling a recycling list a few units a step, cells leaving and coming as it goes.
void BM_ScrollListScroll(benchmark::State& state) {
    World world;
    auto& view = Viewport().gameObject();
    auto& scroller = view.AddComponent<ui::RecyclingScroller>();
    auto& rows = view.AddComponent<Rows>();
    // Set before ReloadData, because the scroller learns the list's length only through
    // GetNumberOfCells.
    rows.count = static_cast<int>(state.range(0));
    scroller.SetDataSource(&rows, rows.LivenessToken());
    scroller.ReloadData(0);
    float position = 0;
    for (auto _ : state) {
        // Compares before stepping, so the position may pass the end by up to 7 units before it
        // returns to 0.
        position = position > scroller.ScrollSize() ? 0 : position + 7;
        scroller.SetScrollPosition(position);
    }
}
BENCHMARK(BM_ScrollListScroll)->Arg(100)->Arg(10000);

// The bare baseline: moving a content rectangle that holds as many cells as the list shows.
void BM_ScrollListBaseline(benchmark::State& state) {
    World world;
    auto& content = GameObject::Create("Container", &Viewport().transform());
    auto& rect = content.AddComponent<ui::RectTransform>();
    // Fixed at 17 whatever the argument: 1600 / 100 = 16 full rows, plus one for when the first
    // and last are partly cut off.
    for (int i = 0; i < 17; ++i) {
        auto& cell = GameObject::Create("Row", &content.transform());
        cell.AddComponent<ui::RectTransform>().Place({0, -100.0f * static_cast<float>(i)}, {960, 100});
        cell.AddComponent<ui::Image>();
    }
    // Scroll range of the full list, though only 17 cells exist: 100 records give 10000 - 1600 =
    // 8400.
    const float end = 100.0f * static_cast<float>(state.range(0)) - 1600;
    float position = 0;
    for (auto _ : state) {
        position = position > end ? 0 : position + 7;
        // Only the parent rectangle is moved; the cells follow as its children, with none created
        // or reassigned.
        rect.SetAnchoredPosition({0, position});
    }
}
BENCHMARK(BM_ScrollListBaseline)->Arg(100)->Arg(10000);

}  // namespace
