/*
 * Runs a particle effect on a pool whose first live_.alive entries are the living particles. Each
 * late update ages and moves them, then spawns what the bursts and the emission rate call for.
 * Stopping only ends emission, so particles already out live on, while disabling removes them as
 * well. Positions and velocities are stored in the chosen simulation space, and changing that
 * space converts the living ones.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.05f;  // a zero duration must not loop forever within one frame
constexpr int kMostCyclesPerFrame = 8;

// Goes depth first through the objects below `t`, leaving out the components of `t` itself. An
// inactive child is skipped together with everything under it.
template <class F>
void forSystemsBelow(const Transform& t, F& f) {
    for (const Transform* child : t.children()) {
        const GameObject& o = child->gameObject();
        if (!o.activeInHierarchy()) continue;
        for (const auto& c : o.components())
            if (c->type().isA(ParticleSystem::staticType())) f(static_cast<ParticleSystem&>(*c));
        forSystemsBelow(*child, f);
    }
}

}  // namespace

template <class F>
void ParticleSystem::forTree(bool withChildren, F&& f) {
    f(*this);
    if (withChildren && attached()) forSystemsBelow(transform(), f);
}

void ParticleSystem::play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& s) {
        // A system that is already emitting keeps its clocks, so a second play neither restarts it
        // nor repeats the burst.
        if (s.live_.emitting) return;
        s.reservePool();
        s.live_.cycleTime = 0.0;
        s.live_.emitTime = 0.0;
        s.live_.emittedByRate = 0;
        s.live_.burstDue = true;
        s.live_.emitting = true;
    });
}

void ParticleSystem::stop(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& s) {
        s.live_.emitting = false;
        s.live_.burstDue = false;
    });
}

void ParticleSystem::clear(bool withChildren) {
    // Only the count drops. The pool keeps its memory, and emission carries on if it was running.
    forTree(withChildren, [](ParticleSystem& s) { s.live_.alive = 0; });
}

void ParticleSystem::emit(int count) {
    reservePool();
    spawn(count);
}

void ParticleSystem::setSimulationSpace(ParticleSimulationSpace space) {
    if (space == simulationSpace) return;
    if (attached()) {
        const glm::mat4 m =
            space == ParticleSimulationSpace::World ? transform().localToWorld() : transform().worldToLocal();
        for (std::size_t i = 0; i < live_.alive; ++i) {
            Particle& p = live_.pool[i];
            p.position = glm::vec3(m * glm::vec4(p.position, 1.f));
            // The 0 in the fourth place leaves out the translation: a velocity is turned and
            // scaled but not shifted.
            p.velocity = glm::vec3(m * glm::vec4(p.velocity, 0.f));
        }
    }
    simulationSpace = space;
}

glm::mat4 ParticleSystem::simulationToWorld() const {
    if (simulationSpace == ParticleSimulationSpace::World || !attached()) return glm::mat4(1.f);
    return transform().localToWorld();
}

glm::vec3 ParticleSystem::particleWorldPosition(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= live_.alive) return glm::vec3(0.f);
    const glm::vec3& p = live_.pool[static_cast<std::size_t>(index)].position;
    if (simulationSpace == ParticleSimulationSpace::World || !attached()) return p;
    return transform().transformPoint(p);
}

void ParticleSystem::onCreate() {
    // Going through 32 unsigned bits keeps a negative seed's sign out of the upper half: -1
    // becomes 4294967295.
    live_.random.reseed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(randomSeed)));
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    // A switched-off effect is gone, not frozen mid-air for its next use.
    live_.emitting = false;
    live_.burstDue = false;
    live_.alive = 0;
}

void ParticleSystem::onLateUpdate() {
    step(time().deltaTime());
}

void ParticleSystem::reservePool() {
    const std::size_t cap = static_cast<std::size_t>(std::clamp(maxParticles, 0, kPoolLimit));
    if (live_.pool.size() != cap) {
        live_.pool.resize(cap);
        // When the cap shrinks, the particles past it are gone.
        live_.alive = std::min(live_.alive, cap);
    }
}

void ParticleSystem::step(float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0.f)) return;
    reservePool();  // only allocates when maxParticles changed

    // Age and move the living; the dead swap with the last, so the live ones stay packed at the front.
    glm::vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    if (simulationSpace == ParticleSimulationSpace::Local)
        gravity = transform().inverseTransformDirection(gravity);
    std::vector<Particle>& pool = live_.pool;
    for (std::size_t i = 0; i < live_.alive;) {
        Particle& p = pool[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool[--live_.alive];
            // The index stays put, because the particle just moved into this slot has not been
            // aged yet. With three alive and the first one dead, the third lands in slot 0 and is
            // handled next.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    if (!live_.emitting) return;
    if (live_.burstDue) {
        spawn(burstCount);
        live_.burstDue = false;
    }
    const double cycle = std::max(duration, kShortestCycle);
    live_.cycleTime += dt;
    live_.emitTime += dt;
    bool finished = false;
    if (!loop && live_.cycleTime >= cycle) {
        // With a duration of 1 s and 1.2 s elapsed, the rate clock goes back to 1 s, so 10 per
        // second gives 10 particles, not 12.
        live_.emitTime -= live_.cycleTime - cycle;  // nothing is emitted past the end
        live_.cycleTime = cycle;
        finished = true;
    }
    // Counting from the start of the play keeps the rate exact however the frames fall.
    const auto due =
        static_cast<std::int64_t>(std::floor(std::max(emissionRate, 0.f) * live_.emitTime + 1e-6));
    // `due` is the total since play, so only the difference is spawned: at 10 per second, 0.25 s
    // makes 2 due and 0.3 s makes 3, which adds one.
    if (due > live_.emittedByRate) {
        spawn(static_cast<int>(std::min<std::int64_t>(due - live_.emittedByRate, kPoolLimit)));
        // Moves on even when the pool was full: particles that found no room are dropped, not made
        // up later.
        live_.emittedByRate = due;
    }
    if (finished) {
        live_.emitting = false;
        return;
    }
    // One burst for each cycle completed in this step, up to the limit. A 1 s step over a 0.05 s
    // cycle gives 8 bursts, and the fmod below discards the cycles left over.
    for (int n = 0; loop && live_.cycleTime >= cycle && n < kMostCyclesPerFrame; ++n) {
        live_.cycleTime -= cycle;
        spawn(burstCount);
    }
    live_.cycleTime = std::fmod(live_.cycleTime, cycle);
}

void ParticleSystem::spawn(int count) {
    // Relies on reservePool having run: an unsized pool has no room and nothing would spawn.
    const std::size_t room = live_.pool.size() - live_.alive;
    const std::size_t n = std::min(room, static_cast<std::size_t>(std::max(count, 0)));
    if (n == 0) return;
    const bool world = simulationSpace == ParticleSimulationSpace::World && attached();
    const float radius = std::max(shape.radius, 0.f);
    const float tilt = glm::radians(std::clamp(shape.angle, 0.f, 90.f));
    for (std::size_t k = 0; k < n; ++k) {
        glm::vec3 local, dir;
        if (shape.type == ParticleShapeType::Sphere) {
            const glm::vec3 u = live_.random.insideUnitSphere();
            local = u * radius;
            const float len = glm::length(u);
            // A point at the very centre has no outward direction, so a random one is drawn.
            dir = len > 1e-6f ? u / len : live_.random.onUnitSphere();
        } else {
            // The further out on the disc, the more the particle leans out, up to the cone's angle.
            const glm::vec2 d = live_.random.insideUnitDisc();
            const float r = glm::length(d);
            const glm::vec2 out = r > 1e-6f ? d / r : glm::vec2(0.f);
            local = glm::vec3(d * radius, 0.f);
            // `r` runs from 0 to 1, so with an angle of 25 degrees a particle halfway out leans by
            // 12.5.
            const float a = tilt * r;
            dir = glm::vec3(out * std::sin(a), std::cos(a));
        }
        // The slot may still hold a dead particle, so every field has to be set.
        Particle& p = live_.pool[live_.alive++];
        p.position = world ? transform().transformPoint(local) : local;
        p.velocity = (world ? transform().transformDirection(dir) : dir) * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.age = 0.f;
        p.lifetime = startLifetime;
    }
}

}  // namespace bc
