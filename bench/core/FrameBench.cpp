#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/scene/World.h"

namespace {

class Ticker : public bc::Behaviour {
    BC_COMPONENT(Ticker, bc::Behaviour)
  public:
    void onUpdate() override { ++ticks; }
    int ticks = 0;
};

class Idle : public bc::Behaviour {
    BC_COMPONENT(Idle, bc::Behaviour)
};

// One frame over N behaviours whose per-frame call does nothing worth measuring.
void BM_FrameDispatch(benchmark::State& state) {
    bc::World world;
    for (int i = 0; i < state.range(0); ++i)
        world.createObject("T").addComponent<Ticker>();
    world.frame(1.f / 60.f);  // first-frame calls out of the way
    for (auto _ : state)
        world.frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

// N components with no per-frame work: they are never visited.
void BM_FrameDispatchIdle(benchmark::State& state) {
    bc::World world;
    for (int i = 0; i < state.range(0); ++i)
        world.createObject("I").addComponent<Idle>();
    world.frame(1.f / 60.f);
    for (auto _ : state)
        world.frame(1.f / 60.f);
}
BENCHMARK(BM_FrameDispatchIdle)->Arg(10000);

}  // namespace
