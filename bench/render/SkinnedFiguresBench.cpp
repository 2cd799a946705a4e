// Skinned glTF figures posed: N characters with the humanoid animator (idle, walking, running) and the
// test walker (19 joints, three clips of 31 keys on every joint), each frame's clip sampled down the
// joint tree and every skinning matrix made: the CPU's work per frame before anything is drawn. The
// animators step outside the timing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/ModelLibrary.h"
#include "platform/scene/World.h"

namespace {

void BM_SkinnedFigures(benchmark::State& state) {
    bc::TypeRegistry registry;
    bc::registerAnimationTypes(registry);
    bc::World world;
    bc::AnimatorGraphLibrary graphs{world, registry, BC_ASSETS};
    bc::AnimationSystem animation{world};
    bc::ModelLibrary models{world, std::string(BC_FIXTURES) + "/render"};
    std::vector<bc::CharacterFigure*> figures;
    for (int i = 0; i < state.range(0); ++i) {
        bc::GameObject& o = world.createObject("Walker");
        o.setActive(false);
        o.addComponent<bc::Animator>().graph.path = "animators/Humanoid.json";
        bc::CharacterFigure& f = o.addComponent<bc::CharacterFigure>();
        f.model = "models/Walker.gltf";
        o.setActive(true);
        o.getComponent<bc::Animator>()->setFloat("Forward", static_cast<float>(i % 3) * 0.5f);
        figures.push_back(&f);
    }
    for (int i = 0; i < 30; ++i)
        world.advance(1.f / 60.f);
    int posed = 0;
    for (bc::CharacterFigure* f : figures)
        posed += f->poseModel() ? 1 : 0;
    if (posed != state.range(0)) {
        state.SkipWithError("tests/fixtures/render/models/Walker.gltf does not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.advance(1.f / 60.f);
        state.ResumeTiming();
        for (bc::CharacterFigure* f : figures)
            benchmark::DoNotOptimize(f->poseModel());
    }
    state.counters["joints"] = static_cast<double>(state.range(0)) * 19;
}
BENCHMARK(BM_SkinnedFigures)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
