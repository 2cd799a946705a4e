// The city fight (bench/workloads/CityFight.h): the engine's cost per frame on a fixed workload that other
// engines can run the same way. Set up once per size, 120 warm-up frames, then one iteration per frame.
#include <benchmark/benchmark.h>

#include "bench/workloads/CityFight.h"
#include "platform/navigation/NavigationService.h"
#include "platform/runtime/WorkerPool.h"

namespace {

using bc::CityFight;

// Arguments: hunters, and the workers beside the main thread (-1: the machine's cores less one). Wall
// time, as the workers' share is spent on other threads.
void BM_CityFight(benchmark::State& state) {
    const int workers = state.range(1) < 0 ? bc::WorkerPool::defaultWorkers() : static_cast<int>(state.range(1));
    CityFight fight({static_cast<int>(state.range(0)), 42, workers});
    if (!fight.setUp()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    fight.runFrames(CityFight::kWarmUpFrames);
    fight.resetTotals();
    for (auto _ : state)
        fight.runFrames(1);
    const bc::CityFightTotals& t = fight.totals();
    state.counters["sights"] = static_cast<double>(t.sights);
    state.counters["hits"] = static_cast<double>(t.hits);
    state.counters["contacts"] = static_cast<double>(t.contacts);
    state.counters["failedPaths"] = static_cast<double>(t.failedPaths);
    state.counters["workers"] = workers;
}
BENCHMARK(BM_CityFight)
    ->ArgsProduct({{50, 200, 800, 3200}, {0, 4, -1}})
    ->UseRealTime()
    ->Iterations(CityFight::kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// The navigation mesh of the city fight's streets, built from its colliders (on the build threads:
// wall-clock time).
void BM_CityFightNavmeshBuild(benchmark::State& state) {
    CityFight fight({0});
    if (!fight.setUp()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(fight.buildNavMesh());
    state.counters["polys"] = static_cast<double>(fight.navigation().mesh()->polygonCount());
}
BENCHMARK(BM_CityFightNavmeshBuild)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
