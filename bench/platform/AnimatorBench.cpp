#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

// What an animated character carries besides its animator: a footstep sink for the events and an IK
// listener for the arms layer.
class FootstepSink : public bc::Behaviour {
    BC_COMPONENT(FootstepSink, bc::Behaviour)
  public:
    void Footstep() { ++steps; }
    int steps = 0;
};

class AimIK : public bc::Behaviour {
    BC_COMPONENT(AimIK, bc::Behaviour)
  public:
    void onAnimatorIK(int) override {
        animator->setIKPosition(bc::AvatarIKGoal::RightHand, {0.f, 1.5f, 1.f});
        animator->setIKPositionWeight(bc::AvatarIKGoal::RightHand, 1.f);
    }
    bc::Animator* animator = nullptr;
};

// Two layers, as a greybox enemy has: locomotion from a speed (blended), footstep events, and an arms layer
// with an IK pass, a punch trigger and an exit-time return.
constexpr const char* kGraph = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Punch", "type": "trigger"},
                 {"name": "Grounded", "type": "bool", "default": true}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "length": 2, "loop": true, "transitions": [
        {"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}], "duration": 0.15}]},
      {"name": "Walk", "length": 1, "loop": true,
       "events": [{"time": 0.25, "operation": "Footstep"}, {"time": 0.75, "operation": "Footstep"}],
       "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}], "duration": 0.15},
        {"to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 3}], "duration": 0.2}]},
      {"name": "Run", "length": 0.7, "loop": true,
       "events": [{"time": 0.1, "operation": "Footstep"}, {"time": 0.6, "operation": "Footstep"}],
       "transitions": [{"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 3}], "duration": 0.2}]},
      {"name": "Fall", "length": 1, "loop": true, "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Grounded", "mode": "if"}], "duration": 0.1}]}],
     "anyState": [{"to": "Fall", "conditions": [{"parameter": "Grounded", "mode": "ifNot"}], "duration": 0.1}]},
    {"name": "Arms", "ikPass": true, "states": [
      {"name": "Rest", "length": 1, "loop": true, "transitions": [
        {"to": "Punch", "conditions": [{"parameter": "Punch", "mode": "if"}], "duration": 0.05}]},
      {"name": "Punch", "length": 0.4, "transitions": [{"to": "Rest", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}]}
  ]
})";

struct Crowd {
    bc::TypeRegistry registry;
    bc::World world;
    bc::AnimatorGraphLibrary library{world, registry, "."};
    bc::AnimationSystem system{world};
    std::vector<bc::Animator*> animators;

    explicit Crowd(int n, const char* graph) {
        bc::registerAnimationTypes(registry);
        registry.add<FootstepSink>().op<&FootstepSink::Footstep>("Footstep");
        registry.add<AimIK>();
        library.put("animators/Bench.json", graph);
        for (int i = 0; i < n; ++i) {
            bc::GameObject& o = world.createObject("Enemy");
            o.setActive(false);
            o.addComponent<FootstepSink>();
            bc::Animator& a = o.addComponent<bc::Animator>();
            a.graph.path = "animators/Bench.json";
            o.addComponent<AimIK>().animator = &a;
            o.setActive(true);
            animators.push_back(&a);
        }
    }
};

// One animation pass over N animators of two layers each, the speeds changing every frame as a locomotion
// component would set them (through a cached id), so transitions, blends and events keep happening.
void BM_AnimatorUpdate(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), kGraph);
    static const int kSpeed = bc::Animator::parameterId("Speed");
    static const int kPunch = bc::Animator::parameterId("Punch");
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < crowd.animators.size(); ++i) {
            const float phase = static_cast<float>((frame + static_cast<int>(i) * 7) % 240) / 240.f;
            crowd.animators[i]->setFloat(kSpeed, 5.f * phase);
            if ((frame + static_cast<int>(i)) % 90 == 0) crowd.animators[i]->setTrigger(kPunch);
        }
        crowd.system.advance(1.f / 60.f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorUpdate)->Arg(500)->Unit(benchmark::kMicrosecond);

// The floor: the same two layers of time-keeping and threshold tests, written as a flat loop over plain
// arrays with nothing else (no graph, no behaviours, no events, no IK). There is no third-party library
// under the animator to compare with; this is what any state machine must at least spend.
void BM_AnimatorUpdateFloor(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> time(n * 2, 0.0);
    std::vector<int> stateOf(n * 2, 0);
    std::vector<float> speed(n, 0.f);
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i)
            speed[i] = 5.f * static_cast<float>((frame + static_cast<int>(i) * 7) % 240) / 240.f;
        for (std::size_t i = 0; i < n * 2; ++i) {
            time[i] += (1.0 / 60.0) / (stateOf[i] == 0 ? 2.0 : 1.0);
            const float s = speed[i / 2];
            const int next = s > 3.f ? 2 : s > 0.1f ? 1 : 0;
            if (next != stateOf[i]) {
                stateOf[i] = next;
                time[i] = 0.0;
            }
        }
        benchmark::DoNotOptimize(time.data());
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorUpdateFloor)->Arg(500)->Unit(benchmark::kMicrosecond);

// Animators whose graph has one state and nothing to test: the fixed cost of a pass per animator.
void BM_AnimatorUpdateIdle(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)),
                R"({"layers": [{"states": [{"name": "Idle", "length": 1, "loop": true}]},
                               {"states": [{"name": "Rest", "length": 1, "loop": true}]}]})");
    for (auto _ : state)
        crowd.system.advance(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorUpdateIdle)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
