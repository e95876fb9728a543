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
#include "platform/ui/Text.h"

namespace {

using namespace engine;

// A busy scene: `canvases` windows of 10 panels with 5 buttons (an image and a label each), beside as
// many plain 3D objects as UI objects.
void BuildScene(int canvases) {
    int plain = 0;
    for (int c = 0; c < canvases; ++c) {
        auto& canvas = GameObject::Create("Canvas" + std::to_string(c));
        canvas.SetLayer(Layers::UI);
        canvas.AddComponent<ui::RectTransform>().Stretch();
        canvas.AddComponent<ui::Canvas>().sortingOrder = c % 3;
        for (int p = 0; p < 10; ++p) {
            auto& panel = GameObject::Create("Panel", &canvas.transform());
            panel.SetLayer(Layers::UI);
            panel.AddComponent<ui::RectTransform>().Place({0, 150.0f * (p - 5)}, {1000, 140});
            panel.AddComponent<ui::Image>();
            for (int b = 0; b < 5; ++b) {
                auto& button = GameObject::Create("Button", &panel.transform());
                button.SetLayer(Layers::UI);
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
    InputFeed::PointerDown({540, 960});
    float x = 540;
    for (auto _ : state) {
        x = x > 900 ? 200 : x + 3;
        InputFeed::PointerMove({x, 960});
        world.Step(1.0f / 60);
    }
    InputFeed::Reset();
}
BENCHMARK(BM_UiFrame)->Arg(1)->Arg(5)->Arg(20);

}  // namespace
