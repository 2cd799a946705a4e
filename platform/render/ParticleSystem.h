#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Particle.h"
#include "platform/render/ParticleRandom.h"
#include "platform/render/ParticleShape.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

enum class ParticleSimulationSpace : int { Local, World };

// Sparks, smoke, blood and muzzle flashes, simulated on the CPU in game time. A play runs cycles of
// `duration` seconds (over and over when looping): a burst at the start of each, then `emissionRate`
// particles a second. Particles live `startLifetime` seconds in a fixed pool of `maxParticles`; what does
// not fit is not emitted. World-space particles stay where they were emitted when the system moves,
// local ones move with it. The generator is seeded from `randomSeed`, so a run repeats exactly.
class ParticleSystem final : public Behaviour {
    BC_COMPONENT(ParticleSystem, Behaviour)
  public:
    static constexpr int kPoolLimit = 100000;  // a designer typo must not take the machine's memory

    float duration = 5.f;
    bool loop = true;
    bool playOnAwake = true;  // plays each time it is enabled
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor{1.f, 1.f, 1.f, 1.f};
    float emissionRate = 10.f;  // particles per second
    int burstCount = 0;         // particles at the start of each cycle
    int maxParticles = 1000;
    float gravityModifier = 0.f;  // times the world's 9.81 m/s² downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleShape shape;
    int randomSeed = 0;

    // Starts emitting from the beginning of a cycle (a system that is emitting carries on). With children,
    // every particle system below this one, on active objects, does the same.
    void play(bool withChildren);
    void play() { play(true); }
    // Stops emitting; the particles alive finish their lives.
    void stop(bool withChildren);
    void stop() { stop(true); }
    // Removes every live particle at once (emission goes on if it was on).
    void clear(bool withChildren);
    void clear() { clear(true); }
    // Emits `count` particles now, playing or not.
    void emit(int count);
    // Changes the space the particles live in; the live ones keep their place and course in the world
    // (a flame that stops following its nozzle leaves what it breathed where it was).
    void setSimulationSpace(ParticleSimulationSpace space);

    // Emitting, or particles still alive.
    bool isPlaying() const { return live_.emitting || live_.alive > 0; }
    bool isEmitting() const { return live_.emitting; }
    int particleCount() const { return static_cast<int>(live_.alive); }
    // Seconds into the current cycle.
    float playbackTime() const { return static_cast<float>(live_.cycleTime); }

    // ---- for the renderer ----
    std::span<const Particle> particles() const { return {live_.pool.data(), live_.alive}; }
    // Takes particle positions to world space: identity for world-space systems.
    glm::mat4 simulationToWorld() const;
    glm::vec3 particleWorldPosition(int index) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

  private:
    template <class F>
    void forTree(bool withChildren, F&& f);
    void reservePool();
    void step(float dt);
    void spawn(int count);

    // Run-time state: a copy starts with none.
    struct Live {
        std::vector<Particle> pool;  // sized once to the cap; the first `alive` are live
        std::size_t alive = 0;
        ParticleRandom random;
        double cycleTime = 0.0;
        double emitTime = 0.0;  // seconds emitted since play, across cycles
        std::int64_t emittedByRate = 0;
        bool emitting = false;
        bool burstDue = false;
    };
    FreshOnCopy<Live> live_;
};

}  // namespace bc
