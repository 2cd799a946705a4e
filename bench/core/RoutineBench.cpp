#include <benchmark/benchmark.h>

#include "platform/runtime/Wait.h"
#include "platform/scene/World.h"

namespace {

class Waiter : public bc::Behaviour {
    BC_COMPONENT(Waiter, bc::Behaviour)
  public:
    long resumed = 0;
    bc::Routine Sleep(float s) {
        for (;;) {
            co_await bc::wait::seconds(s);
            ++resumed;
        }
    }
    bc::Routine EveryFrame() {
        for (;;) {
            co_await bc::wait::nextFrame();
            ++resumed;
        }
    }
};

// A frame while N routines wait and none is due: the scheduler looks at the earliest and stops.
void BM_RoutinesWaiting(benchmark::State& state) {
    bc::World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i)
        w.startRoutine("Sleep", w.Sleep(1e6f));
    world.frame(1.f / 60.f);
    for (auto _ : state)
        world.frame(1.f / 60.f);
    if (w.resumed != 0) state.SkipWithError("a routine resumed");
}
BENCHMARK(BM_RoutinesWaiting)->Arg(100000);

// N routines resuming every frame, made by `start`; the figure is per resumption.
template <class Start>
void runDue(benchmark::State& state, Start start) {
    bc::World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) start(w);
    world.frame(1.f / 60.f);
    for (auto _ : state)
        world.frame(1.f / 60.f);
    state.SetItemsProcessed(w.resumed);
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(w.resumed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RoutinesDue(benchmark::State& state) {
    runDue(state, [](Waiter& w) { w.startRoutine("EveryFrame", w.EveryFrame()); });
}
BENCHMARK(BM_RoutinesDue)->Arg(10000);

// Timed waits coming due together: the heap path rather than the next-frame list.
void BM_RoutinesDueTimed(benchmark::State& state) {
    runDue(state, [](Waiter& w) { w.startRoutine("Sleep", w.Sleep(0.f)); });
}
BENCHMARK(BM_RoutinesDueTimed)->Arg(10000);

}  // namespace
