// Interface costs per frame: filling the draw list for a busy panel, the pointer ray cast the
// player asks for every touch, and laying out one long mixed-script label.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// A 1080 x 1920 design on a 540 x 960 window: a grid of 40 cells, each an image with a label.
void BuildPanel() {
    EngineConfig c;
    c.headless = true;
    c.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
    c.dataDir = "/tmp/kl-uibench";
    // Set before Init() so that it also holds for the engine's start-up messages.
    Debug::SetLevel(LogLevel::Warning);
    Engine::Get().Init(c);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    const char* labels[] = {"第 12 关", "LEVEL 12", "レベル 12", "NO, THANKS", "获取皮肤", "復活"};
    for (int i = 0; i < 40; ++i) {
        GameObject* cell = GameObject::Create("Cell" + std::to_string(i), canvas->transform());
        cell->layer = LayerMask::NameToLayer("UI");
        auto* rt = cell->AddComponent<RectTransform>();
        // Anchors and pivot all sit in the same corner, which makes each position below a plain
        // offset from the canvas corner to the cell corner.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        // Five columns 210 apart and eight rows 230 apart leave gaps of 10 and 30 between cells of
        // 200. The last cell, i = 39, starts at (860, 1650) and ends at (1060, 1850), still inside
        // the 1080 x 1920 design.
        rt->SetAnchoredPosition({static_cast<float>(i % 5) * 210 + 20, static_cast<float>(i / 5) * 230 + 40});
        rt->SetSizeDelta({200, 200});
        cell->AddComponent<Image>();
        GameObject* label = GameObject::Create("Label", cell->transform());
        label->AddComponent<RectTransform>()->SetSizeDelta({180, 60});
        auto* text = label->AddComponent<Text>();
        text->text = labels[i % 6];
        text->fontSize = 40;
        text->alignment = TextAnchor::MiddleCenter;
    }
    // One frame is run here so that first-frame work stays out of the timed loops.
    Engine::Get().Frame();
}

// Calls Render() directly instead of running a whole frame, so the other engine work is not in the
// figure.
void BM_UiRenderPanel(benchmark::State& state) {
    BuildPanel();
    for (auto _ : state) {
        EventSystem::current()->Render();
        benchmark::DoNotOptimize(UiDrawList::Get().vertices().data());
    }
    // Read before Shutdown(), and it counts what the last Render() left in the list.
    state.counters["vertices"] = static_cast<double>(UiDrawList::Get().vertices().size());
    Engine::Get().Shutdown();
}
BENCHMARK(BM_UiRenderPanel)->Unit(benchmark::kMicrosecond);

// The panel does not change between casts, so each iteration repeats the same query over the 40
// cells and their labels.
void BM_UiRaycastAll(benchmark::State& state) {
    BuildPanel();
    for (auto _ : state)
        benchmark::DoNotOptimize(EventSystem::current()->RaycastAll({120, 60}));
    Engine::Get().Shutdown();
}
BENCHMARK(BM_UiRaycastAll)->Unit(benchmark::kMicrosecond);

void BM_UiTextLayoutLong(benchmark::State& state) {
    BuildPanel();
    GameObject* go = GameObject::Create("Long");
    go->AddComponent<RectTransform>()->SetSizeDelta({500, 800});
    auto* text = go->AddComponent<Text>();
    std::string s;
    for (int i = 0; i < 10; ++i)
        s += "Kick them all 把他们全部踢飞 全員蹴り飛ばせ ";
    text->text = s;
    text->fontSize = 30;
    // Worked out once, after the text and size are set, so that the loop times Layout() alone. The
    // label stands outside the canvas and is laid out by this direct call, without a frame being
    // run.
    Rect r = text->ScreenRect();
    for (auto _ : state)
        benchmark::DoNotOptimize(text->Layout(r, 0.5f));
    Engine::Get().Shutdown();
}
BENCHMARK(BM_UiTextLayoutLong)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
