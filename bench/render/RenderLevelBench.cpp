// Level 1 drawn: whole frames (the game's frame, its drawing and the driver's finishing it) in the middle of
// the fight, played from the playthrough bot's recorded win, at 1280x720 offscreen. /0 the graphics
// setting's low level (no image effects, medium round shapes, no shadows; the street lamps dark), /1 its
// high level with the player camera's clay look on and all eight street lamps lit (the sun's shadows, the
// sky dome, the finished shading); /2 the high level with the clay look alone, /3 with the lamps alone.
// /4 the high level with both looks but no shadows (what the shadows cost); /5 the high level with neither
// look (what the clay look and the lamps cost, against /1). Beside
// BM_RawGlInstancedSubmitLevels/2000, the machine's baseline. BM_RenderLevel01Gles: /0 and /1 drawn through
// an OpenGL ES 3.0 context.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/game/BenchGame.h"
#include "game/core/StoredSettings.h"
#include "game/effects/Clay_Shader.h"
#include "game/effects/streetLight.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/render/Light.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Renderer.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// One offscreen context of each kind for the program, made when first asked for.
bc::GlContext* levelContext(bc::GlApi api) {
    static std::unique_ptr<bc::GlContext> desktop, es;
    std::unique_ptr<bc::GlContext>& c = api == bc::GlApi::Es ? es : desktop;
    if (!c) c = bc::GlContext::createOffscreen(api);
    return c.get();
}

void renderLevel01(benchmark::State& state, bc::GlApi api) {
    bc::GlContext* context = levelContext(api);
    if (!context || !context->makeCurrent()) {
        state.SkipWithError(api == bc::GlApi::Es ? "no OpenGL ES 3.0 context" : "no EGL display");
        return;
    }
    // 1: both; 2: the clay look alone; 3: the lamps alone (where the cost of /1 goes).
    const bool clay = state.range(0) == 1 || state.range(0) == 2 || state.range(0) == 4;
    const bool lamps = state.range(0) == 1 || state.range(0) == 3 || state.range(0) == 4;
    bc::bench::BenchGame game;
    if (!game.loader().loadScene("scenes/Level01.json").ok()) {
        state.SkipWithError("scenes/Level01.json does not load");
        return;
    }
    bc::World& w = game.world();
    std::vector<bc::LoadError> errors;
    auto replay =
        bc::InputReplay::load(std::filesystem::path(BC_FIXTURES) / "../recordings/level01-bot.json", errors);
    if (!replay) {
        state.SkipWithError("tests/recordings/level01-bot.json does not load");
        return;
    }
    game.services().input().addSource(std::move(replay));
    // 40 s in: both guards taken down, the pistol out, the partners and the courtyard in the fight.
    for (int i = 0; i < 40 * 60; ++i)
        w.frame(kFrame);
    bc::StoredSettings::applyQuality(w, state.range(0) == 0 ? 0 : 1);
    if (state.range(0) == 4) game.services().quality().shadows = false;
    bc::Renderer renderer(w, *context, 1280, 720);
    auto setLooks = [&] {
        for (bc::Component* c : w.findComponents(bc::Clay_Shader::staticType()))
            static_cast<bc::Clay_Shader*>(c)->setEnabled(clay);
        for (bc::Component* c : w.findComponents(bc::streetLight::staticType()))
            if (auto* l = c->gameObject().getComponent<bc::Light>()) l->setEnabled(lamps);
    };
    setLooks();
    for (int i = 0; i < 10; ++i)  // programs compiled, pictures made
        w.frame(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        setLooks();  // the player walking by a lamp switches it; keep each run's set
        state.ResumeTiming();
        w.frame(kFrame);
        context->gl().Finish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["meshObjects"] = renderer.stats().meshObjects;
    state.counters["figures"] = renderer.stats().figures;
    state.counters["effectPasses"] = renderer.stats().effectPasses;
    state.counters["shadowCascades"] = renderer.shadowMaps().count;
}

void BM_RenderLevel01(benchmark::State& state) {
    renderLevel01(state, bc::GlApi::Desktop);
}
// The same frames through an OpenGL ES 3.0 context, as a phone draws them.
void BM_RenderLevel01Gles(benchmark::State& state) {
    renderLevel01(state, bc::GlApi::Es);
}
BENCHMARK(BM_RenderLevel01)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_RenderLevel01Gles)
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
