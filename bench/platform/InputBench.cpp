#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace {

// A busy frame of play: both hands on the keys, a thumb on the stick, a finger dragging.
void postBusyFrame(bc::Input& in, int i) {
    const bool odd = i & 1;
    in.post(odd ? bc::InputEvent::keyDown(bc::KeyCode::W) : bc::InputEvent::keyUp(bc::KeyCode::W));
    in.post(odd ? bc::InputEvent::keyUp(bc::KeyCode::A) : bc::InputEvent::keyDown(bc::KeyCode::A));
    in.post(bc::InputEvent::stickMoved(bc::GamepadAxis::LeftX, odd ? 0.5f : -0.5f));
    in.post(bc::InputEvent::pointerMoved(1, {100.f + static_cast<float>(i & 63), 200.f}));
}

// The input phase of a world frame: events applied, key and pointer state, both axes smoothed.
void BM_InputFrame(benchmark::State& state) {
    bc::World world;
    bc::Input input(world);
    input.post(bc::InputEvent::pointerDown(1, {100.f, 200.f}));
    world.frame(1.f / 60.f);
    int i = 0;
    for (auto _ : state) {
        postBusyFrame(input, i++);
        world.frame(1.f / 60.f);
        benchmark::DoNotOptimize(input.getAxis(0));
    }
}
BENCHMARK(BM_InputFrame);

// The same world frame with no input service: what the service adds is the difference.
void BM_InputFrameBaselineEmptyWorld(benchmark::State& state) {
    bc::World world;
    world.frame(1.f / 60.f);
    for (auto _ : state) {
        world.frame(1.f / 60.f);
        benchmark::DoNotOptimize(world.time().frameCount());
    }
}
BENCHMARK(BM_InputFrameBaselineEmptyWorld);

// Baseline: the least a game could do with raw device events (flags in an array, one axis by hand).
void BM_InputFrameBaselineRawArrays(benchmark::State& state) {
    std::array<std::uint8_t, bc::kKeyCodeCount> keys{};
    float stick = 0.f, pointerX = 0.f, axis = 0.f;
    int i = 0;
    for (auto _ : state) {
        const bool odd = i & 1;
        keys[static_cast<std::size_t>(bc::KeyCode::W)] = odd;
        keys[static_cast<std::size_t>(bc::KeyCode::A)] = !odd;
        stick = odd ? 0.5f : -0.5f;
        pointerX = 100.f + static_cast<float>(i & 63);
        ++i;
        const float k = float(keys[static_cast<std::size_t>(bc::KeyCode::D)]) -
                        float(keys[static_cast<std::size_t>(bc::KeyCode::A)]);
        axis = k != 0.f ? k : stick;
        benchmark::DoNotOptimize(axis);
        benchmark::DoNotOptimize(pointerX);
    }
}
BENCHMARK(BM_InputFrameBaselineRawArrays);

// Reading an axis by its id, as behaviours do after looking the name up once ...
void BM_InputGetAxisById(benchmark::State& state) {
    bc::World world;
    bc::Input input(world);
    const int id = input.axisId("Vertical");
    for (auto _ : state)
        benchmark::DoNotOptimize(input.getAxis(id));
}
BENCHMARK(BM_InputGetAxisById);

// ... and by its name, each call.
void BM_InputGetAxisByName(benchmark::State& state) {
    bc::World world;
    bc::Input input(world);
    for (auto _ : state)
        benchmark::DoNotOptimize(input.getAxis("Vertical"));
}
BENCHMARK(BM_InputGetAxisByName);

}  // namespace
