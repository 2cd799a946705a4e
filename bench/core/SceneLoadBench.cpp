/*
 * Times SceneLoader turning JSON text into a populated World. The text is generated once from the
 * object count, using component, tag and layer names that the benchmark registers itself. Each
 * pass loads it into a new world, with setup and teardown kept off the clock, and checks the
 * object count.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

// Its fields cover different value kinds for the loader: numbers, a flag, a vector, text and a
// reference to another object.
class Mover : public bc::Behaviour {
    BC_COMPONENT(Mover, bc::Behaviour)
  public:
    float speed = 1.f;
    int lane = 0;
    bool loop = false;
    glm::vec3 heading{0.f};
    std::string label;
    bc::Handle<bc::GameObject> next;
};

class Tint : public bc::Component {
    BC_COMPONENT(Tint, bc::Component)
  public:
    bc::Color color;
    std::vector<float> weights;
};

// Groups of ten: a root, three children, two grandchildren under each child. Every object has a mover
// pointing at its neighbour and a tint; about one in ten is tagged.
std::string sceneText(int objects) {
    std::string s = R"({"objects": [)";
    // Rounds down to whole groups, so the count should be a multiple of ten: 25 would yield 20
    // objects and fail the count check in BM_SceneLoad.
    const int groups = objects / 10;
    // Writes an object without its closing brace, so the caller can add children first. Passing
    // last as false leaves a trailing comma for the "children" key.
    auto object = [&s](int g, int i, bool last) {
        s += R"({"name": "O)" + std::to_string(g) + "_" + std::to_string(i) + '"';
        if (i == 0) s += R"(, "tag": "Enemy", "layer": "Water")";
        s += R"(, "transform": {"position": [)" + std::to_string(i) + R"(, 0, )" + std::to_string(g) +
             R"(], "rotation": [0, 90, 0]})";
        // Every "next" names object 0 of its own group, the root's included.
        s +=
            R"(, "components": [{"type": "Mover", "fields": {"speed": 2.5, "lane": )" + std::to_string(i) +
            R"(, "loop": true, "heading": [0, 0, 1], "label": "walker", "next": {"ref": "O)" +
            std::to_string(g) +
            R"(_0"}}}, {"type": "Tint", "fields": {"color": [1, 0.5, 0.25, 1], "weights": [0.1, 0.2, 0.7]}}])";
        if (!last) s += ", ";
    };
    for (int g = 0; g < groups; ++g) {
        if (g) s += ", ";
        object(g, 0, false);
        s += R"("children": [)";
        for (int c = 0; c < 3; ++c) {
            if (c) s += ", ";
            // Child c takes index 1 + 3c and its grandchildren the next two: c = 2 gives 7, 8 and
            // 9, which completes the ten.
            object(g, 1 + c * 3, false);
            s += R"("children": [)";
            object(g, 2 + c * 3, true);
            s += "}, ";
            object(g, 3 + c * 3, true);
            s += "}]}";
        }
        s += "]}";
    }
    return s + "]}";
}

void BM_SceneLoad(benchmark::State& state) {
    bc::TypeRegistry registry;
    // The names must match the "type" and "fields" keys written by sceneText.
    registry.add<Mover>()
        .field<&Mover::speed>("speed")
        .field<&Mover::lane>("lane")
        .field<&Mover::loop>("loop")
        .field<&Mover::heading>("heading")
        .field<&Mover::label>("label")
        .field<&Mover::next>("next");
    registry.add<Tint>().field<&Tint::color>("color").field<&Tint::weights>("weights");
    std::vector<bc::LoadError> errors;
    const bc::ProjectSettings project =
        bc::ProjectSettings::parse(R"({"tags": ["Enemy"], "layers": {"4": "Water"}})", "bench.json", errors);
    const std::string text = sceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<bc::World>(project.toWorldSettings());
        auto loader = std::make_unique<bc::SceneLoader>(*world, registry, project, ".");
        state.ResumeTiming();
        const bc::LoadResult r = loader->loadSceneText(text, "bench.json");
        state.PauseTiming();
        // The count also catches a load that reports success but creates too few or too many
        // objects.
        if (!r.ok() || world->objectCount() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the benchmark scene did not load");
            break;
        }
        // The loader was built on the world, so it is released first.
        loader.reset();
        world.reset();
        // The clock must be running again when the loop takes its next step.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SceneLoad)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
