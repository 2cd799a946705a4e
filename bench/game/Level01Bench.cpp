// Level 1 headless: what it costs to load (parse, build, navigation mesh, no cache) and one 60 Hz frame
// in the middle of the fight, played from the playthrough bot's recorded win (tests/recordings).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/BenchGame.h"
#include "game/GameTypes.h"
#include "packages/PackageTypes.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/navigation/NavigationService.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Level 1 loaded into a fresh game world.
class Game : public bc::bench::BenchGame {
  public:
    bool load() { return loader().loadScene("scenes/Level01.json").ok(); }
};

void BM_Level01Load(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        if (!game->load()) {
            state.SkipWithError("scenes/Level01.json does not load");
            return;
        }
        benchmark::DoNotOptimize(game->world().objectCount());
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(game->world().objectCount());
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Level01Load)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Level01Frame(benchmark::State& state) {
    Game game;
    if (!game.load()) {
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
    for (auto _ : state)
        w.frame(kFrame);
    state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_Level01Frame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
