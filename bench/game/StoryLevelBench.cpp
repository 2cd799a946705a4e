// The story levels headless by build index (BM_LevelLoad/<n>, BM_LevelFrame/<n>): what a level costs to
// load (parse, build, navigation mesh, no cache) and one 60 Hz frame in the middle of its play, reached by
// replaying the playthrough bot's recorded win (tests/recordings/levelNN-bot.json).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/game/BenchGame.h"
#include "platform/data/SceneLoadOperation.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/scene/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct StoryLevel {
    int index;
    double midPlay;  // seconds into the recorded win where the frame is measured
};

// Level 2: the fight with Brick; level 3: the shoot-out by the fish stalls; level 4: the alley guard;
// level 5: the drive up the avenue through traffic; level 6: the pistol on the first crewman; level 7: the
// yard's second take-down; level 8: the flame on the axe man; level 9: the raft on the river; level 10:
// the fight in the inner yard.
constexpr StoryLevel kLevels[] = {{2, 40.0}, {3, 52.0}, {4, 30.0}, {5, 62.0}, {6, 34.0},
                                  {7, 58.0}, {8, 63.0}, {9, 75.0}, {10, 50.0}};

const StoryLevel* level(int index) {
    for (const StoryLevel& l : kLevels)
        if (l.index == index) return &l;
    return nullptr;
}

std::string scene(int index) {
    return fmt::format("scenes/Level{:02}.json", index);
}

// A fresh data folder as the bot's recorded runs had: the saved rounds and unlocking start empty, so the
// replay plays as it was recorded.
std::filesystem::path freshPrefs() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bc-bench-story-levels";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / bc::PreferencesStore::kFileName;
}

class Game : public bc::bench::BenchGame {
  public:
    Game() : prefs_(freshPrefs()) { world().setService(&prefs_); }
    bool load(int index) { return loader().loadScene(scene(index)).ok(); }
    // As the game starts a level (by build index, built at the end of a frame), so that a recording made
    // by the bot lines up with it frame for frame.
    bool start(int index) {
        loader().setWaitForReads(true);
        auto op = loader().loadSceneAsync(index);
        op->wait();
        for (int i = 0; i < 600 && !op->isDone(); ++i)
            world().frame(kFrame);
        return op->isDone() && !op->failed();
    }

  private:
    bc::PreferencesStore prefs_;
};

void BM_LevelLoad(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        if (!game->load(index)) {
            state.SkipWithError((scene(index) + " does not load").c_str());
            return;
        }
        benchmark::DoNotOptimize(game->world().objectCount());
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(game->world().objectCount());
        game.reset();
        state.ResumeTiming();
    }
}

void BM_LevelFrame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const StoryLevel* l = level(index);
    Game game;
    if (!l || !game.start(index)) {
        state.SkipWithError((scene(index) + " does not load").c_str());
        return;
    }
    const std::filesystem::path recording =
        std::filesystem::path(BC_FIXTURES) / fmt::format("../recordings/level{:02}-bot.json", index);
    std::vector<bc::LoadError> errors;
    auto replay = bc::InputReplay::load(recording, errors);
    if (!replay) {
        state.SkipWithError((recording.string() + " does not load").c_str());
        return;
    }
    game.services().input().addSource(std::move(replay));
    bc::World& w = game.world();
    for (int i = 0; i < static_cast<int>(l->midPlay * 60.0); ++i)
        w.frame(kFrame);
    for (auto _ : state)
        w.frame(kFrame);
    state.counters["objects"] = static_cast<double>(w.objectCount());
}

void levels(benchmark::internal::Benchmark* b) {
    for (const StoryLevel& l : kLevels)
        b->Arg(l.index);
}

BENCHMARK(BM_LevelLoad)->Apply(levels)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LevelFrame)->Apply(levels)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
