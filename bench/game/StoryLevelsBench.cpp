// Levels 5 (the streets), 9 (the river) and 10 (the finale) headless: what each costs to load (parse, build,
// navigation mesh) and one 60 Hz frame in the middle of its play, from the bot's recorded win
// (tests/recordings/levelNN-bot.json): the drive up the avenue through traffic, the raft on the river,
// the fight in the inner yard.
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

struct StoryLevel {
    int level;
    double midPlay;  // s into the recording of the frame measured
};
constexpr StoryLevel kLevels[] = {{5, 62.0}, {9, 75.0}, {10, 50.0}};

std::string scenePath(int level) {
    return fmt::format("scenes/Level{:02}.json", level);
}

void levelLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<bc::bench::BenchGame>();
        state.ResumeTiming();
        if (!game->loader().loadScene(scenePath(level)).ok()) {
            state.SkipWithError(fmt::format("{} does not load", scenePath(level)).c_str());
            return;
        }
        benchmark::DoNotOptimize(game->world().objectCount());
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(game->world().objectCount());
        game.reset();
        state.ResumeTiming();
    }
}

void levelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double midPlay = 0.0;
    for (const StoryLevel& l : kLevels)
        if (l.level == level) midPlay = l.midPlay;
    bc::bench::BenchGame game;
    if (!game.loader().loadScene(scenePath(level)).ok()) {
        state.SkipWithError(fmt::format("{} does not load", scenePath(level)).c_str());
        return;
    }
    const std::string recording = fmt::format("level{:02}-bot.json", level);
    std::vector<bc::LoadError> errors;
    auto replay =
        bc::InputReplay::load(std::filesystem::path(BC_FIXTURES) / "../recordings" / recording, errors);
    if (!replay) {
        state.SkipWithError(fmt::format("tests/recordings/{} does not load", recording).c_str());
        return;
    }
    game.services().input().addSource(std::move(replay));
    bc::World& w = game.world();
    for (int i = 0; i < static_cast<int>(midPlay * 60.0); ++i)
        w.frame(kFrame);
    for (auto _ : state)
        w.frame(kFrame);
    state.counters["objects"] = static_cast<double>(w.objectCount());
    game.profileSections(state, kFrame);
}

const bool registered = [] {
    for (const StoryLevel& l : kLevels) {
        benchmark::RegisterBenchmark("BM_LevelLoad", levelLoad)
            ->Arg(l.level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark("BM_LevelFrame", levelFrame)
            ->Arg(l.level)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(600);
    }
    return true;
}();

}  // namespace
