// The enemies' cost per frame: N awake enemies hunting a player who stands on a roof in the middle of a
// city (tests/fixtures/game/EnemyCity.json). Nobody can reach the roof, so every enemy ends at the
// nearest point it can reach and stays there engaged: fist fighters and knife fighters in their attack
// rhythms (punch and weapon states with their damage windows), gunmen aiming and shooting into the
// building, every front cone that holds the player testing its line of sight against the wall each
// physics step, and the crowd of agents and the animators running under it all.
#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/game/BenchGame.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/PlayerDetected.h"
#include "game/enemies/RangedWeapons.h"
#include "packages/PackageTypes.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

using bc::EnemyAI_Alternate;

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 900;  // 15 s: the last of them have come in from the edge of the city
constexpr int kMeasuredFrames = 600;
constexpr int kSettledFrames = 3600;  // 60 s

class EnemyCity {
  public:
    EnemyCity(int enemies, int workers) : game_(workers) {
        if (!game_.loader().loadScene(std::string(BC_FIXTURES) + "/game/EnemyCity.json").ok()) {
            error_ = "the city does not load";
            return;
        }
        spawn(enemies);
    }
    const std::string& error() const { return error_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game_.world().frame(kFrame);
    }
    // How many enemies stand engaged (in their stance, or a gun firing), and how many vision volumes are
    // testing their line of sight.
    int engaged() const {
        int n = 0;
        for (const auto& e : enemies_)
            if (e && (e->inFightingStance || (e->rangedWeapons && e->rangedWeapons->isFiring))) ++n;
        return n;
    }
    int looking() const {
        int n = 0;
        for (const auto& e : enemies_)
            if (const bc::GameObject* vision = e ? e->EnemyVision.get() : nullptr)
                for (const auto* cone : vision->getComponentsInChildren<bc::PlayerDetected>())
                    if (cone->castLine) ++n;
        return n;
    }

    // How crowded they stand: the mean number of others within a metre and a half of each (their
    // capsules are 0.6 m across), and the spread of the crowd (the mean distance from its centre).
    void crowding(benchmark::State& state) const {
        std::vector<glm::vec3> at;
        for (const auto& e : enemies_)
            if (e) at.push_back(e->transform().position());
        if (at.empty()) return;
        glm::vec3 centre(0.f);
        for (const glm::vec3& p : at)
            centre += p / static_cast<float>(at.size());
        double near = 0.0, spread = 0.0;
        for (std::size_t i = 0; i < at.size(); ++i) {
            spread += glm::length(at[i] - centre);
            for (std::size_t j = 0; j < at.size(); ++j)
                if (j != i && glm::length(at[i] - at[j]) < 1.5f) near += 1.0;
        }
        state.counters["near"] = near / static_cast<double>(at.size());
        state.counters["spread"] = spread / static_cast<double>(at.size());
    }

    void sections(benchmark::State& state) { game_.profileSections(state, kFrame); }
    int workers() { return game_.services().workers() ? game_.services().workers()->workers() : 0; }

  private:
    // Half fist fighters, a quarter knife fighters, a quarter gunmen, on the streets between the blocks.
    void spawn(int enemies) {
        const char* kinds[] = {"templates/enemies/Thug.json", "templates/enemies/Thug.json",
                               "templates/enemies/MeleeFighter.json", "templates/enemies/Gunman.json"};
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> line(0, 9);  // the streets at -90, -70 ... 90
        std::uniform_real_distribution<float> along(-90.f, 90.f);
        for (int i = 0; i < enemies; ++i) {
            bc::GameObject* t = game_.loader().loadTemplate(kinds[i % 4]);
            if (!t) {
                error_ = std::string("no template ") + kinds[i % 4];
                return;
            }
            const float street = -90.f + 20.f * static_cast<float>(line(rng));
            const float at = along(rng);
            const glm::vec3 p = i % 2 ? glm::vec3(street, 0.f, at) : glm::vec3(at, 0.f, street);
            bc::GameObject& o = game_.world().instantiate(*t, p, glm::quat(1.f, 0.f, 0.f, 0.f));
            o.setActive(true);
            auto* e = o.getComponent<EnemyAI_Alternate>();
            e->Optimized_AI = EnemyAI_Alternate::OPTIMIZED_AI::NO;
            e->NPCState = EnemyAI_Alternate::NPC_STATE::Player_Detected;
            enemies_.emplace_back(e);
        }
    }

    bc::bench::BenchGame game_;
    std::vector<bc::Handle<EnemyAI_Alternate>> enemies_;
    std::string error_;
};

// Arguments: enemies, and the most workers beside the main thread (-1: the machine's cores less one).
// Wall time, as the workers' share is spent on other threads.
void hunt(benchmark::State& state, int warmUpFrames) {
    EnemyCity city(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!city.error().empty()) {
        state.SkipWithError(city.error().c_str());
        return;
    }
    city.frames(warmUpFrames);
    for (auto _ : state)
        city.frames(1);
    city.sections(state);
    state.counters["engaged"] = city.engaged();
    state.counters["looking"] = city.looking();
    city.crowding(state);
    state.counters["workers"] = city.workers();
}

// 15 s to 25 s into the hunt: the last come in from the edge of the city and the first are engaged.
void BM_EnemiesAwake(benchmark::State& state) {
    hunt(state, kWarmUpFrames);
}
BENCHMARK(BM_EnemiesAwake)
    ->ArgsProduct({{50, 200, 800}, {0, -1}})
    ->UseRealTime()
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// A minute into it: everyone has come as near as the crowd round the one reachable point lets them.
void BM_EnemiesSettled(benchmark::State& state) {
    hunt(state, kSettledFrames);
}
BENCHMARK(BM_EnemiesSettled)
    ->Args({200, -1})
    ->UseRealTime()
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
