#include <benchmark/benchmark.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A screen of N buttons in a grid of 40 x 30 pixel cells, each with an image, a button and a label child
// that takes no touches; grouped in panels of ten, as menus are.
struct Hud {
    bc::World world;
    bc::Input input{world};
    bc::UiSystem ui{world};
    std::vector<bc::Rect> cells;  // the buttons' pixels, in draw order

    explicit Hud(int buttons) {
        bc::GameObject& root = world.createObject("Canvas");
        root.addComponent<bc::RectTransform>();
        root.addComponent<bc::Canvas>();
        bc::GameObject* panel = nullptr;
        for (int i = 0; i < buttons; ++i) {
            if (i % 10 == 0) {
                panel = &world.createObject("Panel", &root.transform());
                auto& r = panel->addComponent<bc::RectTransform>();
                r.setAnchors({0, 0}, {1, 1});
                r.setOffsets({0, 0}, {0, 0});
            }
            const glm::vec2 min{static_cast<float>(i % 32) * 40.f, static_cast<float>(i / 32) * 30.f};
            bc::GameObject& b = world.createObject("Button", &panel->transform());
            auto& r = b.addComponent<bc::RectTransform>();
            r.setAnchors({0, 0}, {0, 0});
            r.setOffsets(min, min + glm::vec2(36, 26));
            b.addComponent<bc::Image>();
            b.addComponent<bc::Button>();
            bc::GameObject& label = world.createObject("Label", &b.transform());
            auto& lr = label.addComponent<bc::RectTransform>();
            lr.setAnchors({0, 0}, {1, 1});
            lr.setOffsets({2, 2}, {-2, -2});
            label.addComponent<bc::Text>().raycastTarget = false;
            cells.push_back({min, min + glm::vec2(36, 26)});
        }
        world.frame(kFrame);
    }
};

// The topmost element under a pixel that no element covers: every element of the screen is looked at.
void BM_UiHitTestMiss(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(hud.ui.hitTest({1279.f, 719.f}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiHitTestMiss)->Arg(100)->Arg(400);

// A hit on the first button: the one drawn first, so the last one found.
void BM_UiHitTestFirstButton(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(hud.ui.hitTest({10.f, 10.f}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiHitTestFirstButton)->Arg(100)->Arg(400);

// Baseline: the same miss over a flat array of precomputed pixel rects, nothing else asked.
void BM_UiHitTestBaselineFlatRects(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    const glm::vec2 p{1279.f, 719.f};
    for (auto _ : state) {
        int hit = -1;
        for (int i = static_cast<int>(hud.cells.size()); i-- > 0;)
            if (hud.cells[static_cast<std::size_t>(i)].contains(p)) {
                hit = i;
                break;
            }
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiHitTestBaselineFlatRects)->Arg(100)->Arg(400);

// A tap's whole frame (down, then up a frame later) on a screen of 400 buttons.
void BM_UiTapFrames(benchmark::State& state) {
    Hud hud(400);
    for (auto _ : state) {
        hud.input.post(bc::InputEvent::pointerDown(0, {10.f, 10.f}));
        hud.world.frame(kFrame);
        hud.input.post(bc::InputEvent::pointerUp(0, {10.f, 10.f}));
        hud.world.frame(kFrame);
    }
}
BENCHMARK(BM_UiTapFrames);

// A frame with nothing touched: the UI has no work, whatever the size of the screen ...
void BM_UiIdleFrame(benchmark::State& state) {
    Hud hud(400);
    for (auto _ : state)
        hud.world.frame(kFrame);
}
BENCHMARK(BM_UiIdleFrame);

// ... against the same frame with the input service alone.
void BM_UiIdleFrameBaselineInputOnly(benchmark::State& state) {
    bc::World world;
    bc::Input input(world);
    world.frame(kFrame);
    for (auto _ : state)
        world.frame(kFrame);
}
BENCHMARK(BM_UiIdleFrameBaselineInputOnly);

// The rect of a label three levels below the canvas, nothing changed since the last ask ...
void BM_UiRectCached(benchmark::State& state) {
    Hud hud(100);
    const auto* label =
        hud.world.findIncludingInactive("Canvas/Panel/Button/Label")->getComponent<bc::RectTransform>();
    for (auto _ : state)
        benchmark::DoNotOptimize(label->rect());
}
BENCHMARK(BM_UiRectCached);

// ... and after its panel moved: the chain is worked out again.
void BM_UiRectAfterParentMoved(benchmark::State& state) {
    Hud hud(100);
    bc::GameObject* panel = hud.world.findIncludingInactive("Canvas/Panel");
    const auto* label =
        hud.world.findIncludingInactive("Canvas/Panel/Button/Label")->getComponent<bc::RectTransform>();
    float x = 0.f;
    for (auto _ : state) {
        x = x > 100.f ? 0.f : x + 1.f;
        panel->transform().setLocalPosition({x, 0.f, 0.f});
        benchmark::DoNotOptimize(label->rect());
    }
}
BENCHMARK(BM_UiRectAfterParentMoved);

// What a renderer asks each frame: every element of the screen in draw order, placed, with its alpha ...
void BM_UiElements(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    const bc::Canvas& canvas = *hud.ui.canvases().front();
    std::vector<bc::UiSystem::Element> out;
    for (auto _ : state) {
        bc::UiSystem::elements(canvas, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_UiElements)->Arg(400);

// ... against asking each element for its rect on its own (each asks up its chain).
void BM_UiElementsBaselineRectEach(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    std::vector<const bc::RectTransform*> rects;
    for (bc::GameObject* o : hud.world.objects())
        rects.push_back(o->getComponent<bc::RectTransform>());
    for (auto _ : state)
        for (const bc::RectTransform* r : rects)
            benchmark::DoNotOptimize(r->rect());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rects.size()));
}
BENCHMARK(BM_UiElementsBaselineRectEach)->Arg(400);

// N panels sliding at once, one frame each.
void BM_UiTweensPlaying(benchmark::State& state) {
    bc::World world;
    bc::Input input(world);
    bc::UiSystem ui(world);
    std::vector<bc::UITween*> tweens;
    for (int i = 0; i < state.range(0); ++i) {
        auto& t = world.createObject("Panel").addComponent<bc::UITween>();
        t.open = t.close = {bc::TweenKind::Slide, 1e9f, {0.f, -720.f}};  // never ends while measured
        t.Toggle();
        tweens.push_back(&t);
    }
    for (auto _ : state)
        world.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiTweensPlaying)->Arg(50);

}  // namespace
