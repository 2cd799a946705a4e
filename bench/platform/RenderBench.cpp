#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"

namespace {

constexpr int kParticles = 10000;

// One world frame that moves a full pool of long-lived, falling particles.
void BM_RenderParticleFrame(benchmark::State& state) {
    bc::World world;
    auto& o = world.createObject("Fountain");
    auto& ps = o.addComponent<bc::ParticleSystem>();
    ps.maxParticles = kParticles;
    ps.startLifetime = 1e9f;
    ps.emissionRate = 0.f;
    ps.gravityModifier = 1.f;
    ps.simulationSpace = bc::ParticleSimulationSpace::World;
    ps.emit(kParticles);
    for (auto _ : state) {
        world.frame(1.f / 60.f);
        benchmark::DoNotOptimize(ps.particles().data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_RenderParticleFrame);

// The same work written by hand over a plain array of the same particles (ageing, the death check,
// gravity, moving), inside an empty world frame.
void BM_RenderParticleFrameBaselineRawLoop(benchmark::State& state) {
    std::vector<bc::Particle> pool(kParticles);
    for (bc::Particle& p : pool) {
        p.velocity = glm::vec3(0.f, 0.f, 5.f);
        p.lifetime = 1e9f;
    }
    std::size_t alive = pool.size();
    bc::World world;
    const glm::vec3 g(0.f, -9.81f, 0.f);
    for (auto _ : state) {
        world.frame(1.f / 60.f);
        const float dt = world.time().deltaTime();
        for (std::size_t i = 0; i < alive;) {
            bc::Particle& p = pool[i];
            p.age += dt;
            if (p.age >= p.lifetime) {
                p = pool[--alive];
                continue;
            }
            p.velocity += g * dt;
            p.position += p.velocity * dt;
            ++i;
        }
        benchmark::DoNotOptimize(pool.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_RenderParticleFrameBaselineRawLoop);

bc::WorldSettings cameraTags() {
    bc::WorldSettings s;
    s.tags = {"MainCamera"};
    return s;
}

// Many props, a minimap camera and the main one, made last.
void populate(bc::World& world) {
    for (int i = 0; i < 1000; ++i)
        world.createObject("Prop");
    world.createObject("Minimap").addComponent<bc::Camera>();
    auto& main = world.createObject("Main");
    main.setTag("MainCamera");
    main.addComponent<bc::Camera>();
}

// Camera::main in a world of a few cameras among many objects, as game code asks for it every frame.
void BM_RenderMainCamera(benchmark::State& state) {
    bc::World world(cameraTags());
    populate(world);
    for (auto _ : state)
        benchmark::DoNotOptimize(bc::Camera::main(world));
}
BENCHMARK(BM_RenderMainCamera);

// The same answer from the core's tag index, the way one would ask without the cameras' own list.
void BM_RenderMainCameraBaselineTagLookup(benchmark::State& state) {
    bc::World world(cameraTags());
    populate(world);
    for (auto _ : state) {
        bc::GameObject* o = world.findWithTag("MainCamera");
        benchmark::DoNotOptimize(o ? o->getComponent<bc::Camera>() : nullptr);
    }
}
BENCHMARK(BM_RenderMainCameraBaselineTagLookup);

// A float property set and read by id, as an effect does per frame.
void BM_RenderMaterialFloatById(benchmark::State& state) {
    bc::World world;
    bc::MaterialLibrary library(world);
    auto m = library.instantiate("Default");
    const char* names[] = {"glossiness", "metallic", "emission", "cutoff", "intensity", "radius"};
    for (const char* n : names)
        m->setFloat(library.propertyId(n), 0.5f);
    const int id = library.propertyId("intensity");
    float v = 0.f;
    for (auto _ : state) {
        m->setFloat(id, v);
        v = m->getFloat(id) + 1.f;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_RenderMaterialFloatById);

// The same with the name looked up in a std::unordered_map on every call.
void BM_RenderMaterialFloatBaselineByName(benchmark::State& state) {
    std::unordered_map<std::string, float> floats;
    for (const char* n : {"glossiness", "metallic", "emission", "cutoff", "intensity", "radius"})
        floats[n] = 0.5f;
    const std::string name = "intensity";
    float v = 0.f;
    for (auto _ : state) {
        floats[name] = v;
        v = floats.find(name)->second + 1.f;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_RenderMaterialFloatBaselineByName);

bc::Camera& tiltedCamera(bc::World& world) {
    auto& o = world.createObject("Camera");
    o.transform().setPosition({3, 10, -8});
    o.transform().setEulerAngles({35, 20, 0});
    return o.addComponent<bc::Camera>();
}

// A world point to pixels through the camera (a health bar over an enemy's head).
void BM_RenderWorldToScreen(benchmark::State& state) {
    bc::World world;
    const bc::Camera& cam = tiltedCamera(world);
    glm::vec3 p(1, 2, 3);
    for (auto _ : state) {
        const glm::vec3 s = cam.worldToScreenPoint(p, 1280.f, 720.f);
        p.x += 1e-6f;
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_RenderWorldToScreen);

// The same with glm: the camera's matrices multiplied out and divided, per point.
void BM_RenderWorldToScreenBaselineGlm(benchmark::State& state) {
    bc::World world;
    const bc::Camera& cam = tiltedCamera(world);
    glm::vec3 p(1, 2, 3);
    for (auto _ : state) {
        const glm::vec4 c = cam.viewProjection(1280.f / 720.f) * glm::vec4(p, 1.f);
        const glm::vec3 s((c.x / c.w * 0.5f + 0.5f) * 1280.f, (c.y / c.w * 0.5f + 0.5f) * 720.f, c.w);
        p.x += 1e-6f;
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_RenderWorldToScreenBaselineGlm);

}  // namespace
