/*
 * Runs particle systems in small worlds and compares their live particles with counts and
 * positions worked out by hand. The system helper builds a quiet, switched-off object, applies the
 * test's own settings and then activates it, so a test sees just the emission it asked for. From
 * there a test calls play, emit, stop or clear, steps the world by frame or advance, and reads the
 * particles back. Most expectations come from the world's clock, with tolerances of about one
 * frame where stepping matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// Longer than the time simulated by these tests, so with this lifetime the live count equals the
// number emitted so far.
constexpr float kLongLife = 100.f;

// A system that does not start by itself, with particles that live long and stand still unless asked.
ParticleSystem& system(World& w, const char* name = "Sparks", Transform* parent = nullptr,
                       const std::function<void(ParticleSystem&)>& setup = {}) {
    GameObject& o = w.createObject(name, parent);
    // Switched off before the component is added, so that playOnAwake and the other fields hold
    // their final values when the object wakes on the activation below.
    o.setActive(false);
    ParticleSystem& s = o.addComponent<ParticleSystem>();
    s.playOnAwake = false;
    s.startLifetime = kLongLife;
    s.startSpeed = 0.f;
    s.emissionRate = 0.f;
    // Runs after the quiet defaults, so a test can override them, even turning playOnAwake back
    // on.
    if (setup) setup(s);
    o.setActive(true);
    return s;
}

// Whole particles emitted at a steady rate: 25 a second for 0.5 s is 12.5, so 12. The small
// addition keeps a product that rounding left just under a whole number from losing a particle.
int byRate(float rate, double seconds) {
    return static_cast<int>(std::floor(rate * seconds + 1e-6));
}

}  // namespace

// Particles live long here, so the count is the total emitted: the rate over the whole time plus a
// burst for each cycle begun. At rate 5, burst 3 and duration 1, 3.5 s gives 17 + 3 * 4 = 29.
TEST(ParticleSystem, EmitsAtItsRateAndBurstsAtEachCycleStart) {
    struct Case {
        float rate;
        int burst;
        float duration;
        double seconds;
    };
    // The last row has cycles of 0.3 s, each worth 9.9 particles. It expects 66 after 2 s, so the
    // fraction left at a cycle's end must carry over into the next.
    const Case cases[] = {
        {10, 0, 5, 1.0}, {25, 0, 5, 0.5}, {7, 0, 5, 2.0},     {60, 0, 5, 0.25},
        {0, 4, 1, 2.5},  {5, 3, 1, 3.5},  {33, 0, 0.3f, 2.0},
    };
    for (const Case& c : cases) {
        World w;
        ParticleSystem& s = system(w, "Sparks", nullptr, [&](ParticleSystem& p) {
            p.emissionRate = c.rate;
            p.burstCount = c.burst;
            p.duration = c.duration;
        });
        s.play();
        w.advance(c.seconds);
        // Read from the clock, so the expected count fits the time really reached even if it
        // differs slightly from the seconds asked for.
        const double t = w.time().time();
        // The first cycle starts at time 0, hence the + 1: after 2.5 s with a duration of 1 s,
        // three have started and three bursts are due.
        const int cyclesStarted = static_cast<int>(std::floor(t / c.duration + 1e-6)) + 1;
        EXPECT_EQ(s.particleCount(), byRate(c.rate, t) + c.burst * cyclesStarted)
            << "rate " << c.rate << ", burst " << c.burst << ", duration " << c.duration << ", " << t << " s";
    }
}

TEST(ParticleSystem, PlaysOnAwakeWhenEnabled) {
    World w;
    ParticleSystem& s = system(w, "Smoke", nullptr, [](ParticleSystem& p) {
        p.playOnAwake = true;
        p.burstCount = 2;
    });
    EXPECT_TRUE(s.isEmitting());
    // Emission is already on after activation; the burst is counted after a first frame has run.
    w.frame(1.f / 60.f);
    EXPECT_EQ(s.particleCount(), 2);
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying()) << "a switched-off effect is gone";
    EXPECT_EQ(s.particleCount(), 0);
}

TEST(ParticleSystem, OneShotStopsEmittingAndPlaysOnUntilTheLastParticleDies) {
    World w;
    const float duration = 1.f, life = 0.5f, rate = 10.f;
    const auto oneShot = [&](const char* name, float lifetime) -> ParticleSystem& {
        return system(w, name, nullptr, [&](ParticleSystem& p) {
            p.loop = false;
            p.duration = duration;
            p.startLifetime = lifetime;
            p.emissionRate = rate;
        });
    };
    // Two systems that differ in lifetime alone. The short-lived one shows when emitting and
    // playing end, while the long-lived one keeps its particles, so its count shows how many were
    // emitted in total.
    ParticleSystem& timed = oneShot("Puff", life);
    ParticleSystem& counted = oneShot("Counted", kLongLife);
    timed.play();
    counted.play();
    double stoppedEmittingAt = -1, stoppedPlayingAt = -1;
    // Runs to 2 s, half a second past the expected end at 1.5 s, so a late stop is still recorded
    // and then fails the bounds below.
    while (w.time().time() < duration + life + 0.5) {
        w.frame(1.f / 60.f);
        // The negative start value marks "not seen yet", so each time is stored once, at the first
        // frame that shows the change.
        if (stoppedEmittingAt < 0 && !timed.isEmitting()) stoppedEmittingAt = w.time().time();
        if (stoppedPlayingAt < 0 && !timed.isPlaying()) stoppedPlayingAt = w.time().time();
        if (stoppedEmittingAt > 0 && stoppedPlayingAt < 0) {
            EXPECT_GT(timed.particleCount(), 0);
        }
    }
    EXPECT_NEAR(stoppedEmittingAt, duration, 1.f / 60.f + 1e-6);
    // Particles born near the end of emission at 1 s live until about 1.5 s. The bounds leave one
    // frame of slack below and two above, as changes are seen at frame steps.
    EXPECT_GE(stoppedPlayingAt, stoppedEmittingAt + life - 1.f / 60.f) << "the last particles lived on";
    EXPECT_LE(stoppedPlayingAt, duration + life + 2.f / 60.f);
    EXPECT_EQ(timed.particleCount(), 0);
    EXPECT_FALSE(counted.isEmitting());
    EXPECT_TRUE(counted.isPlaying());
    EXPECT_EQ(counted.particleCount(), byRate(rate, duration)) << "nothing emitted past the end";
}

TEST(ParticleSystem, StopLetsTheLivingFinishAndClearRemovesThem) {
    World w;
    const float life = 0.6f;
    ParticleSystem& s = system(w, "Trail", nullptr, [&](ParticleSystem& p) {
        p.startLifetime = life;
        p.emissionRate = 30.f;
    });
    s.play();
    // Shorter than the 0.6 s lifetime, so none has died yet and the count taken next is the full
    // number emitted.
    w.advance(0.5);
    const int before = s.particleCount();
    ASSERT_GT(before, 0);
    s.stop();
    EXPECT_FALSE(s.isEmitting());
    EXPECT_TRUE(s.isPlaying()) << "particles still alive";
    // At 0.75 s the particles born in the first 0.15 s or so have passed their 0.6 s, while later
    // ones live on. That gives a count between zero and the earlier one.
    w.advance(0.25);
    EXPECT_GT(s.particleCount(), 0);
    EXPECT_LT(s.particleCount(), before) << "the oldest died and none came";
    w.advance(life);
    EXPECT_EQ(s.particleCount(), 0);
    EXPECT_FALSE(s.isPlaying());

    s.play();
    w.advance(0.5);
    ASSERT_GT(s.particleCount(), 0);
    s.clear();
    EXPECT_EQ(s.particleCount(), 0);
    EXPECT_TRUE(s.isPlaying()) << "clearing does not stop emission";
    w.advance(0.5);
    EXPECT_GT(s.particleCount(), 0);
}

TEST(ParticleSystem, ChildrenPlayAndStopWithTheParent) {
    World w;
    ParticleSystem& root = system(w, "Explosion");
    ParticleSystem& fire = system(w, "Fire", &root.transform());
    ParticleSystem& embers = system(w, "Embers", &fire.transform());
    ParticleSystem& off = system(w, "Off", &root.transform());
    // Stays switched off through the steps below, to show that playing the parent with children
    // does not start an inactive child.
    off.gameObject().setActive(false);
    const auto emitting = [&] {
        return std::vector<bool>{root.isEmitting(), fire.isEmitting(), embers.isEmitting(), off.isEmitting()};
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<bool> expected;
    };
    // The steps build on each other, so their order matters: each row lists the state of root,
    // fire, embers and off after its own action and those before it. Stopping fire, for instance,
    // also stops embers but leaves root emitting.
    const Step steps[] = {
        {"play alone", [&] { root.play(false); }, {true, false, false, false}},
        {"stop alone", [&] { root.stop(false); }, {false, false, false, false}},
        {"play with children", [&] { root.play(); }, {true, true, true, false}},
        {"stop a child with its children", [&] { fire.stop(); }, {true, false, false, false}},
        {"play a grandchild", [&] { embers.play(); }, {true, false, true, false}},
        {"stop with children", [&] { root.stop(); }, {false, false, false, false}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(emitting(), s.expected) << s.what;
    }
    root.play();
    // Given to the grandchild, so the clear on root has to pass through two levels to remove them.
    embers.emit(3);
    root.clear();
    EXPECT_EQ(embers.particleCount(), 0) << "clear reaches the children too";
}

// With radius 0 and start speed 0 the particle has no motion of its own, so a change of its world
// position can come from the car alone. The system's origin starts at (1, 0.5, 1).
TEST(ParticleSystem, WorldParticlesStayWhereEmittedLocalOnesMoveWithTheSystem) {
    for (const auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        World w;
        GameObject& car = w.createObject("Car");
        car.transform().setPosition({1, 0, 2});
        ParticleSystem& s = system(w, "Exhaust", &car.transform(), [&](ParticleSystem& p) {
            p.simulationSpace = space;
            p.shape.radius = 0.f;
        });
        s.transform().setLocalPosition({0, 0.5f, -1});
        s.emit(1);
        const glm::vec3 emittedAt = s.particleWorldPosition(0);
        // Taken before the car moves: this is the point a local particle must keep relative to the
        // system.
        const glm::vec3 local = s.transform().inverseTransformPoint(emittedAt);
        car.transform().setPosition({11, 0, 2});
        car.transform().setEulerAngles({0, 90, 0});
        w.frame(1.f / 60.f);
        ASSERT_EQ(s.particleCount(), 1);
        const glm::vec3 expected =
            space == ParticleSimulationSpace::World ? emittedAt : s.transform().transformPoint(local);
        const glm::vec3 got = s.particleWorldPosition(0);
        // The raw particle position is in simulation space. Multiplying it by simulationToWorld
        // must give the same point as particleWorldPosition, in both spaces.
        const glm::vec3 viaMatrix =
            glm::vec3(s.simulationToWorld() * glm::vec4(s.particles()[0].position, 1.f));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i], expected[i], 1e-4f)
                << (space == ParticleSimulationSpace::World ? "world" : "local");
            EXPECT_NEAR(viaMatrix[i], got[i], 1e-4f);
        }
    }
}

TEST(ParticleSystem, ChangingSpaceKeepsTheLiveParticlesWhereTheyAreAndOnTheirCourse) {
    for (const auto to : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        SCOPED_TRACE(to == ParticleSimulationSpace::World ? "to world" : "to local");
        World w;
        GameObject& gun = w.createObject("Gun");
        gun.transform().setPosition({3, 1, -2});
        gun.transform().setEulerAngles({0, 90, 0});
        // Turn and scale are both present so that a conversion of position or velocity that
        // ignores either shows up as a jump or a changed course.
        gun.transform().setLocalScale({2, 2, 2});
        ParticleSystem& s = system(w, "Flame", &gun.transform(), [&](ParticleSystem& p) {
            p.simulationSpace = to == ParticleSimulationSpace::World ? ParticleSimulationSpace::Local
                                                                     : ParticleSimulationSpace::World;
            p.shape.radius = 0.f;
            p.startSpeed = 3.f;
        });
        s.emit(1);
        w.frame(1.f / 60.f);
        const glm::vec3 before = s.particleWorldPosition(0);
        w.frame(1.f / 60.f);
        const glm::vec3 now = s.particleWorldPosition(0);
        const glm::vec3 course = now - before;  // one frame's flight in the world

        // Live particles have to be converted here, position and velocity alike. The other tests
        // set the field directly, but before there are particles.
        s.setSimulationSpace(to);
        EXPECT_EQ(s.simulationSpace, to);
        const glm::vec3 switched = s.particleWorldPosition(0);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(switched[i], now[i], 1e-4f) << "no jump at the change";

        // It flies on as it flew; then moving the gun takes local particles along and leaves world ones.
        w.frame(1.f / 60.f);
        const glm::vec3 flown = s.particleWorldPosition(0);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(flown[i] - switched[i], course[i], 1e-4f);
        // No frame runs between the move and the next reading, so the particle has not flown on.
        // The gun goes from x = 3 to 13, which carries a local particle by 10 and a world one by
        // 0.
        gun.transform().setPosition({13, 1, -2});
        const glm::vec3 moved = s.particleWorldPosition(0);
        const float shift = to == ParticleSimulationSpace::World ? 0.f : 10.f;
        EXPECT_NEAR(moved.x - flown.x, shift, 1e-4f);
    }
}

TEST(ParticleSystem, GravityPullsDownInTheWorldWhateverTheSpace) {
    for (const auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        World w;
        ParticleSystem& s = system(w, "Debris", nullptr, [&](ParticleSystem& p) {
            p.simulationSpace = space;
            p.gravityModifier = 2.f;
            p.shape.radius = 0.f;
        });
        s.transform().setEulerAngles({90, 0, 0});  // the system faces down; gravity must not turn with it
        s.emit(1);
        const glm::vec3 start = s.particleWorldPosition(0);
        w.advance(0.5);
        // After 0.5 s at 2 * 9.81 = 19.62 m/s² the exact drop is 2.45 m, and the tolerance below
        // comes to about 0.16 m.
        const float t = static_cast<float>(w.time().time());
        const glm::vec3 fall = s.particleWorldPosition(0) - start;
        EXPECT_NEAR(fall.x, 0.f, 1e-4f);
        EXPECT_NEAR(fall.z, 0.f, 1e-4f);
        // Stepped once per frame: the drop is within a frame's worth of the exact 1/2 g t².
        const float g = 9.81f * 2.f, exact = -0.5f * g * t * t;
        EXPECT_NEAR(fall.y, exact, g * t / 60.f + 1e-3f);
    }
}

TEST(ParticleSystem, ThePoolCapsTheLiveParticles) {
    World w;
    const int cap = 50;
    ParticleSystem& s = system(w, "Fountain", nullptr, [&](ParticleSystem& p) {
        p.maxParticles = cap;
        // The burst asks for 200 where 50 fit. With the long lifetime no slot frees up during the
        // following second, so the count must stay at the cap.
        p.burstCount = cap * 4;
        p.emissionRate = 500.f;
    });
    s.play();
    w.frame(1.f / 60.f);
    EXPECT_EQ(s.particleCount(), cap);
    w.advance(1.0);
    EXPECT_EQ(s.particleCount(), cap) << "full: what does not fit is not emitted";
    s.emit(10);
    EXPECT_EQ(s.particleCount(), cap);
    // Changed while particles are alive; the test reads the effect after the next frame.
    s.maxParticles = 20;
    w.frame(1.f / 60.f);
    EXPECT_EQ(s.particleCount(), 20) << "a smaller cap drops the excess";
    EXPECT_EQ(s.particles().size(), 20u);
    // A negative cap has to act as zero, not as a huge size.
    s.maxParticles = -3;
    w.frame(1.f / 60.f);
    EXPECT_EQ(s.particleCount(), 0);
}

// Each run has a world of its own, so the seed is the one thing that differs between runs. The
// comparison is exact: equal seeds must give the same floats in the same order.
TEST(ParticleSystem, TheSameSeedRepeatsTheRun) {
    const auto run = [](int seed) {
        World w;
        ParticleSystem& s = system(w, "Sparks", nullptr, [&](ParticleSystem& p) {
            p.randomSeed = seed;
            p.startSpeed = 4.f;
            p.emissionRate = 40.f;
            p.gravityModifier = 1.f;
        });
        s.play();
        w.advance(0.5);
        std::vector<float> xs;
        // Folds the position into one number, with a different weight per axis so that swapped
        // axes do not look the same.
        for (const Particle& p : s.particles())
            xs.push_back(p.position.x + p.position.y * 7.f + p.position.z * 13.f);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystem, ShapesAimWhereTheySay) {
    struct Case {
        const char* what;
        ParticleShape shape;
    };
    const Case cases[] = {
        {"narrow cone from a point", {ParticleShapeType::Cone, 10.f, 0.f}},
        {"wide cone from a disc", {ParticleShapeType::Cone, 60.f, 2.f}},
        {"sphere", {ParticleShapeType::Sphere, 0.f, 1.5f}},
    };
    for (const Case& c : cases) {
        World w;
        ParticleSystem& s = system(w, "Burst", nullptr, [&](ParticleSystem& p) {
            p.shape = c.shape;
            p.startSpeed = 3.f;
            p.maxParticles = 500;
        });
        // Emits without running a frame, so the positions are still those of birth. The cap was
        // set to 500 so that the whole batch fits.
        s.emit(500);
        ASSERT_EQ(s.particleCount(), 500);
        float widest = 0.f;
        for (const Particle& p : s.particles()) {
            EXPECT_NEAR(glm::length(p.velocity), 3.f, 1e-4f) << c.what;
            const glm::vec3 dir = glm::normalize(p.velocity);
            if (c.shape.type == ParticleShapeType::Cone) {
                // The angle from the +Z axis, so the shape's angle is the half-angle of the cone.
                // The clamp matters because rounding can push dir.z just past 1, where acos gives
                // NaN.
                const float angle = glm::degrees(std::acos(std::clamp(dir.z, -1.f, 1.f)));
                EXPECT_LE(angle, c.shape.angle + 1e-3f) << c.what;
                widest = std::max(widest, angle);
                EXPECT_NEAR(p.position.z, 0.f, 1e-6f) << c.what;
                EXPECT_LE(glm::length(glm::vec2(p.position)), c.shape.radius + 1e-5f) << c.what;
            } else {
                EXPECT_LE(glm::length(p.position), c.shape.radius + 1e-5f) << c.what;
                // Close to the centre the direction of the position is mostly rounding error, so
                // such particles are left out of the outward check.
                if (glm::length(p.position) > 1e-3f) {
                    EXPECT_GT(glm::dot(dir, glm::normalize(p.position)), 0.999f) << c.what << ": outwards";
                }
            }
        }
        if (c.shape.type == ParticleShapeType::Cone) {
            // Guards against a cone that keeps the limit by emitting too narrowly: for 60 degrees
            // some particle must leave at more than 48.
            EXPECT_GT(widest, c.shape.angle * 0.8f) << c.what << ": fills the cone";
        }
    }
}

TEST(ParticleSystem, RunsInGameTime) {
    World w;
    ParticleSystem& s = system(w, "Sparks", nullptr, [](ParticleSystem& p) {
        p.emissionRate = 30.f;
        p.startLifetime = 0.5f;
    });
    s.play();
    w.advance(0.25);
    const int count = s.particleCount();
    ASSERT_GT(count, 0);
    w.time().setTimeScale(0.f);
    w.advance(1.0);
    EXPECT_EQ(s.particleCount(), count) << "paused: nothing born, nothing dies";
    w.time().setTimeScale(1.f);
    // One second is longer than the 0.5 s lifetime, so the particles from before the pause are
    // gone and births balance deaths at about 15.
    w.advance(1.0);
    EXPECT_NEAR(s.particleCount(), 30.f * 0.5f, 1.f) << "a steady state of rate × lifetime";
}

TEST(ParticleSystem, EventListsReachPlayStopClearAndEmit) {
    TypeRegistry registry;
    registerRenderTypes(registry);
    World w;
    ParticleSystem& root = system(w, "Explosion");
    ParticleSystem& child = system(w, "Smoke", &root.transform());
    const ComponentType& t = ParticleSystem::staticType();
    // Looks the operation up by name and invokes it on root. A failed ASSERT leaves just this
    // lambda, and the test body goes on.
    const auto call = [&](const char* name, Argument a = {}) {
        const Operation* op = t.findOperation(name);
        ASSERT_NE(op, nullptr) << name;
        op->invoke(root, *op, a);
    };
    call("Play");
    EXPECT_TRUE(child.isEmitting()) << "with children";
    // Rate and burst add nothing here, as no frame runs after Play, so the count is exactly the
    // argument.
    call("Emit", Argument::of(4));
    EXPECT_EQ(root.particleCount(), 4);
    call("Stop");
    EXPECT_FALSE(child.isEmitting());
    call("Clear");
    EXPECT_EQ(root.particleCount(), 0);
}
