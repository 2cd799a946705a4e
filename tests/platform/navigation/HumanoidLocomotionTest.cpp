/*
 * Checks that HumanoidLocomotion turns the velocity of a NavMeshAgent into Animator parameters:
 * forward speed, turn angle and whether the character stands on the mesh. Each walker gets an
 * agent, an Animator with a small graph and the component, then the world runs and the parameters
 * are read back. The values are eased, so the tests wait before comparing, except where the easing
 * itself is checked. The walkers start from the same spot, so loops deactivate each one before
 * making the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "NavFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/navigation/HumanoidLocomotion.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc::test {
namespace {

// OnGround defaults to false and the floats start at 0, so any other value read later was written
// by the component. Speed is there for the test that redirects Forward to another name.
constexpr const char* kGraph = R"({
  "parameters": [
    {"name": "Forward", "type": "float"},
    {"name": "Turn", "type": "float"},
    {"name": "Speed", "type": "float"},
    {"name": "OnGround", "type": "bool", "default": false}
  ],
  "layers": [{"name": "Base", "states": [{"name": "Locomotion", "length": 1}]}]
})";

class Locomotion : public NavWorldTest {
  protected:
    // A walker facing `yaw` that heads off along `direction` (it keeps its facing when told not to turn).
    HumanoidLocomotion& walker(float yaw, const glm::vec3& direction, bool turns) {
        NavMeshAgent& a = agentAt({0.f, 0.f, -10.f});
        // Yaw 90 faces +x and yaw 0 faces +z, so a walker with yaw 0 sent along +x without turning
        // moves to its own right.
        a.transform().setEulerAngles({0.f, yaw, 0.f});
        a.updateRotation = turns;
        Animator& animator = a.gameObject().addComponent<Animator>();
        animator.setGraph(library.put("animators/Walker.json", kGraph));
        // The goal is 9 m off. At 3.5 m/s a walker covers at most 5.25 m in the 1.5 s the tests
        // wait, so it is still at full speed when they read the parameters.
        EXPECT_TRUE(a.setDestination(positionOf(a) + direction * 9.f));
        // Added last, so the agent and the Animator with its graph are in place when the component
        // is switched on.
        return a.gameObject().addComponent<HumanoidLocomotion>();
    }
    static Animator& animatorOf(HumanoidLocomotion& l) { return *l.gameObject().getComponent<Animator>(); }

    TypeRegistry registry;
    // The library is built from world and registry, so registry has to be declared before it.
    AnimatorGraphLibrary library{world, registry, BC_FIXTURES};
};

TEST_F(Locomotion, FeedsForwardAndTurnFromTheVelocityInTheObjectsFrame) {
    const float quarter = glm::half_pi<float>();
    struct Case {
        const char* what;
        float yaw;
        glm::vec3 direction;
        bool turns;
        float runSpeed;
        float forward, turn;
    };
    // Forward is the speed along the facing divided by the run speed, and a runSpeed of 0 falls
    // back to the agent's own speed: 3.5 / 3.5 = 1, but 3.5 / 7 = 0.5. Turn is the angle from the
    // facing to the velocity in radians, positive to the right.
    const Case cases[] = {
        {"walking ahead", 90.f, {1.f, 0.f, 0.f}, true, 0.f, 1.f, 0.f},
        {"walking ahead, a faster run speed", 90.f, {1.f, 0.f, 0.f}, true, 7.f, 0.5f, 0.f},
        {"sidestepping right", 0.f, {1.f, 0.f, 0.f}, false, 0.f, 0.f, quarter},
        {"sidestepping left", 0.f, {-1.f, 0.f, 0.f}, false, 0.f, 0.f, -quarter},
        {"backing away", 0.f, {0.f, 0.f, -1.f}, false, 0.f, -1.f, glm::pi<float>()},
    };
    for (const Case& c : cases) {
        HumanoidLocomotion& l = walker(c.yaw, c.direction, c.turns);
        l.runSpeed = c.runSpeed;
        world.advance(1.5);
        Animator& a = animatorOf(l);
        EXPECT_NEAR(a.getFloat("Forward"), c.forward, 0.03f) << c.what;
        // Backing away may come out as pi or -pi, which are the same direction. The remainder
        // folds the difference of -2 pi to 0, so either passes.
        EXPECT_NEAR(std::remainder(a.getFloat("Turn") - c.turn, glm::two_pi<float>()), 0.f, 0.03f) << c.what;
        EXPECT_TRUE(a.getBool("OnGround")) << c.what;
        l.gameObject().setActive(false);
    }
}

TEST_F(Locomotion, EasesBackToRestWhenTheAgentStops) {
    HumanoidLocomotion& l = walker(90.f, {1.f, 0.f, 0.f}, true);
    world.advance(1.5);
    l.gameObject().getComponent<NavMeshAgent>()->isStopped = true;
    // Short enough to catch the value on its way down. Forward starts near 1, so a reading between
    // 0.05 and 0.9 shows that it has begun to fall but has not jumped to 0.
    world.advance(0.2);
    const float braking = animatorOf(l).getFloat("Forward");
    EXPECT_GT(braking, 0.05f) << "eased, not dropped";
    EXPECT_LT(braking, 0.9f);
    world.advance(2.0);
    EXPECT_NEAR(animatorOf(l).getFloat("Forward"), 0.f, 0.01f);
    EXPECT_NEAR(animatorOf(l).getFloat("Turn"), 0.f, 0.01f);
}

TEST_F(Locomotion, DesignerNamesPickTheParameters) {
    HumanoidLocomotion& l = walker(90.f, {1.f, 0.f, 0.f}, true);
    l.setEnabled(false);  // names are read when it is switched on
    l.forwardParameter = "Speed";
    l.onGroundParameter = "";
    l.setEnabled(true);
    // Speed now has to carry the value that Forward would have had, while Forward and OnGround
    // keep their defaults because nothing writes to them any more.
    world.advance(1.5);
    EXPECT_NEAR(animatorOf(l).getFloat("Speed"), 1.f, 0.03f);
    EXPECT_EQ(animatorOf(l).getFloat("Forward"), 0.f);
    EXPECT_FALSE(animatorOf(l).getBool("OnGround")) << "left unfed";
}

TEST_F(Locomotion, OnGroundSaysWhetherItStandsOnTheMesh) {
    struct Case {
        const char* what;
        bool agentOn;
        glm::vec3 at;
        bool grounded;
    };
    const Case cases[] = {
        {"walking", true, {0.f, 0.f, -10.f}, true},
        {"agent off, on the ground", false, {0.f, 0.f, -10.f}, true},
        {"agent off, thrown into the air", false, {0.f, 6.f, -10.f}, false},
        {"agent off, off the ground's edge", false, {Yard::kHalf + 5.f, 0.f, 0.f}, false},
    };
    for (const Case& c : cases) {
        HumanoidLocomotion& l = walker(90.f, {1.f, 0.f, 0.f}, true);
        NavMeshAgent& agent = *l.gameObject().getComponent<NavMeshAgent>();
        // The agent is switched off before the object is moved, so it cannot pull the object back
        // to the mesh. With it off, OnGround has to come from the position alone: 6 m up or 5 m
        // past the edge is not grounded.
        agent.setEnabled(c.agentOn);
        l.transform().setPosition(c.at);
        world.advance(0.1);
        EXPECT_EQ(animatorOf(l).getBool("OnGround"), c.grounded) << c.what;
        l.gameObject().setActive(false);
    }
}

TEST_F(Locomotion, WithoutAnAnimatorOrAgentItDoesNothing) {
    GameObject& o = world.createObject("Statue");
    // At this moment the object has neither an agent nor an Animator. The Animator comes next, but
    // with no agent there is no velocity to feed, so its parameters stay at their defaults.
    o.addComponent<HumanoidLocomotion>();
    Animator& animator = o.addComponent<Animator>();
    animator.setGraph(library.put("animators/Walker.json", kGraph));
    world.advance(0.5);
    EXPECT_EQ(animator.getFloat("Forward"), 0.f);
    EXPECT_FALSE(animator.getBool("OnGround"));
}

}  // namespace
}  // namespace bc::test
