// Story levels 6 to 8 headless: what each costs to load (parse, build, navigation mesh) and one 60 Hz frame
// in the middle of play, from the playthrough bot's recorded win (tests/recordings/levelNN-bot.json).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/game/BenchGame.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/scene/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class Game : public bc::bench::BenchGame {
  public:
    bool load(int level) { return loader().loadScene(scene(level)).ok(); }
    static std::string scene(int level) { return fmt::format("scenes/Level{:02d}.json", level); }
};

// Seconds into the recorded win where the level is busiest: the pistol on the first crewman (6), the
// yard's second take-down (7), the flame on the axe man (8).
double busyAt(int level) {
    switch (level) {
        case 6:
            return 30.0;
        case 7:
            return 55.0;
        default:
            return 62.0;
    }
}

void BM_LevelLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        if (!game->load(level)) {
            state.SkipWithError((Game::scene(level) + " does not load").c_str());
            return;
        }
        benchmark::DoNotOptimize(game->world().objectCount());
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(game->world().objectCount());
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoad)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Game game;
    if (!game.load(level)) {
        state.SkipWithError((Game::scene(level) + " does not load").c_str());
        return;
    }
    bc::World& w = game.world();
    std::vector<bc::LoadError> errors;
    const std::string recording = fmt::format("../recordings/level{:02d}-bot.json", level);
    auto replay = bc::InputReplay::load(std::filesystem::path(BC_FIXTURES) / recording, errors);
    if (!replay) {
        state.SkipWithError((recording + " does not load").c_str());
        return;
    }
    game.services().input().addSource(std::move(replay));
    for (int i = 0; i < static_cast<int>(busyAt(level) * 60.0); ++i)
        w.frame(kFrame);
    for (auto _ : state)
        w.frame(kFrame);
    state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_LevelFrame)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
