/*
 * Times World::instantiate on a linked tree of objects. The benchmark registers three component
 * types, builds one template and fills each part's references with handles to objects or
 * components of that same tree. The timed loop then copies the root and destroys the copy off the
 * clock.
 */
#include <benchmark/benchmark.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

class PartA : public bc::Behaviour {
    BC_COMPONENT(PartA, bc::Behaviour)
  public:
    bc::Handle<bc::GameObject> target;
    float speed = 3.f;
    int hits = 2;
    void onUpdate() override {}
};
class PartB : public bc::Behaviour {
    BC_COMPONENT(PartB, bc::Behaviour)
  public:
    std::vector<bc::Handle<bc::GameObject>> points;
    std::string label = "part";
};
class PartC : public bc::Behaviour {
    BC_COMPONENT(PartC, bc::Behaviour)
  public:
    bc::Handle<PartA> peer;
    glm::vec3 offset{0, 1, 0};
};

// Copying an N-object template with three components each, references re-pointed into the copy.
void BM_TemplateCopy(benchmark::State& state) {
    bc::TypeRegistry r;
    r.add<PartA>().field<&PartA::target>("target").field<&PartA::speed>("speed").field<&PartA::hits>("hits");
    r.add<PartB>().field<&PartB::points>("points").field<&PartB::label>("label");
    r.add<PartC>().field<&PartC::peer>("peer").field<&PartC::offset>("offset");

    bc::World world;
    bc::GameObject& root = world.createTemplate("Enemy");
    std::vector<bc::GameObject*> parts{&root};
    // Part i hangs under part i / 4, which already exists: parts 1 to 3 under the root, 4 to 7
    // under part 1.
    for (int i = 1; i < state.range(0); ++i)
        parts.push_back(&world.createObject("Part" + std::to_string(i),
                                            &parts[static_cast<std::size_t>(i / 4)]->transform()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto& a = parts[i]->addComponent<PartA>();
        // With 50 parts, a step of 7 gives each part a different target; part 8 points at 56 % 50
        // = 6.
        a.target = *parts[(i * 7) % parts.size()];
        parts[i]->addComponent<PartB>().points = {*parts[0], *parts[i]};
        parts[i]->addComponent<PartC>().peer = a;
    }
    for (auto _ : state) {
        bc::GameObject& copy = world.instantiate(root, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
        benchmark::DoNotOptimize(&copy);
        // Destroying the copy keeps the world from growing between iterations, and the pause keeps
        // that cost untimed.
        state.PauseTiming();
        world.destroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TemplateCopy)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
