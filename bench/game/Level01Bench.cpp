// Level 1 headless: what it costs to load (parse, build, navigation mesh, no cache) and one 60 Hz frame
// in the middle of the fight, played from the playthrough bot's recorded win (tests/recordings), on the
// desktop and at the phone profile.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/BenchGame.h"
#include "game/core/PhoneProfile.h"
#include "game/GameTypes.h"
#include "packages/PackageTypes.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/PhoneScreen.h"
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

// Level 1 loaded and played from the bot's recorded win up to 40 s in: both guards taken down, the pistol
// out, the partners and the courtyard in the fight. False (the benchmark skipped) when a file does not load.
bool playToTheFight(benchmark::State& state, Game& game) {
    if (!game.load()) {
        state.SkipWithError("scenes/Level01.json does not load");
        return false;
    }
    std::vector<bc::LoadError> errors;
    auto replay =
        bc::InputReplay::load(std::filesystem::path(BC_FIXTURES) / "../recordings/level01-bot.json", errors);
    if (!replay) {
        state.SkipWithError("tests/recordings/level01-bot.json does not load");
        return false;
    }
    game.services().input().addSource(std::move(replay));
    for (int i = 0; i < 40 * 60; ++i)
        game.world().frame(kFrame);
    return true;
}

void BM_Level01Frame(benchmark::State& state) {
    Game game;
    if (!playToTheFight(state, game)) return;
    bc::World& w = game.world();
    for (auto _ : state)
        w.frame(kFrame);
    state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_Level01Frame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same frame at the phone profile (its largest screen, touch only, the low graphics level), meant to
// run on one core: `taskset -c 0 bench_game --benchmark_filter=OneCore`. The profile comes on at 40 s; from
// then the recording's keys no longer reach the game (a phone has none), its stick values still do, and
// the fight goes on around the player.
void BM_Level01FrameOneCore(benchmark::State& state) {
    Game game;
    if (!playToTheFight(state, game)) return;
    bc::World& w = game.world();
    bc::PhoneProfile::apply(w, bc::PhoneScreen(2400, 1080));
    for (auto _ : state)
        w.frame(kFrame);
    state.counters["objects"] = static_cast<double>(w.objectCount());
    state.counters["timeScale"] = w.time().timeScale();  // 1: the fight goes on, not a paused panel
}
BENCHMARK(BM_Level01FrameOneCore)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
