/*
 * Tests rigid bodies in a physics world: gravity, force modes, drag, explosions, kinematic moves,
 * teleports, colliders on child objects, and the life of the physics service itself. The tests
 * build objects with the fixture's helpers, push or move them through Rigidbody or Transform, run
 * fixed steps, and compare the outcome with values worked out by hand. Some read the velocity
 * right after a push with no step between, others need a step for a change to reach the physics.
 * Expected speeds of kinematic bodies rest on a fixed step of 0.02 s.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace bc;
using namespace bc::test;

namespace {

class Bodies : public PhysicsFixture {};

TEST_F(Bodies, DynamicBodiesFallKinematicOnesAndGravityFreeOnesStay) {
    struct Case {
        bool kinematic, gravity, falls;
    };
    // A body falls only when it is not kinematic and has gravity on; the table holds all four
    // combinations.
    const Case cases[] = {
        {false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    std::vector<GameObject*> objects;
    for (const Case& c : cases) {
        // Placed 3 m apart along x so the bodies fall without touching each other.
        GameObject& o = ball("Ball", {static_cast<float>(objects.size()) * 3.f, 10, 0});
        body(o, c.kinematic, c.gravity);
        objects.push_back(&o);
    }
    world.advance(1.0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const float y = objects[i]->transform().position().y;
        // One second of fall is 4.905 m, so y should be near 5.095. The tolerance leaves room for
        // stepwise integration, which does not land exactly on the formula.
        if (cases[i].falls)
            EXPECT_NEAR(y, 10.f - 0.5f * 9.81f, 0.25f) << "half g t squared after a second";
        else
            EXPECT_FLOAT_EQ(y, 10.f);
    }
}

TEST_F(Bodies, ForceModesChangeVelocityAsTheirNamesSay) {
    const float dt = world.time().fixedDeltaTime();
    const float mass = 2.f;
    const glm::vec3 push(3, 0, -1);
    struct Case {
        ForceMode mode;
        glm::vec3 expected;  // velocity after one step from rest
    };
    // Force and Impulse are divided by the mass, Force and Acceleration are scaled by the step.
    // With a mass of 2, the push of (3, 0, -1) gives (1.5, 0, -0.5) as an Impulse and is applied
    // unchanged as a VelocityChange.
    const Case cases[] = {{ForceMode::Force, push / mass * dt},
                          {ForceMode::Acceleration, push * dt},
                          {ForceMode::Impulse, push / mass},
                          {ForceMode::VelocityChange, push}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& o = ball("Ball", {0, 0, 0});
        Rigidbody& rb = body(o, false, false);
        rb.mass = mass;
        rb.angularDrag = 0.f;
        rb.addForce(push, c.mode);
        step();
        const glm::vec3 v = rb.velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
        // A second step without a new push must leave the velocity as it was: the force is used
        // up, and there is no gravity to add to it.
        step();
        EXPECT_NEAR(glm::length(rb.velocity() - v), 0.f, 1e-5f) << "a push lasts one step";
        // The next case puts its ball at the same spot, so this one has to go at once or the two
        // would overlap.
        world.destroyImmediate(o);
    }
}

TEST_F(Bodies, RelativeForceAndTorqueFollowTheBodysTurn) {
    GameObject& o = ball("Ball", {0, 0, 0});
    o.transform().setEulerAngles({0, 90, 0});  // local +Z now points along world +X
    Rigidbody& rb = body(o, false, false);
    rb.angularDrag = 0.f;
    rb.addRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    rb.addRelativeTorque({0, 0, 90}, ForceMode::VelocityChange);
    // Read without a step: a VelocityChange push shows in the velocity immediately. Both pushes
    // were along local +Z, hence both come out along world +X.
    EXPECT_NEAR(rb.velocity().x, 2.f, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, 0.f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().x, 90.f, 1e-3f) << "degrees per second, about world +X";
}

TEST_F(Bodies, AngularVelocityIsInDegreesPerSecond) {
    GameObject& o = ball("Ball", {0, 0, 0});
    Rigidbody& rb = body(o, false, false);
    rb.angularDrag = 0.f;
    rb.setAngularVelocity({0, 90, 0});
    world.advance(0.5);
    // 90 degrees per second for half a second makes 45 degrees.
    EXPECT_NEAR(o.transform().eulerAngles().y, 45.f, 1.f);
}

TEST_F(Bodies, FreezeRotationKeepsTheBodyUpright) {
    GameObject& o = ball("Ball", {0, 0, 0});
    Rigidbody& rb = body(o, false, false);
    rb.freezeRotation = true;
    step();
    // An impulse would normally show as spin at once; with rotation frozen, neither the spin nor
    // the angle may change.
    rb.addTorque({0, 50, 0}, ForceMode::Impulse);
    world.advance(0.5);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.f, 1e-5f);
    EXPECT_NEAR(o.transform().eulerAngles().y, 0.f, 1e-3f);
}

TEST_F(Bodies, DragTakesItsShareEachStep) {
    const float dt = world.time().fixedDeltaTime();
    GameObject& o = ball("Ball", {0, 0, 0});
    Rigidbody& rb = body(o, false, false);
    rb.drag = 2.f;
    rb.setVelocity({10, 0, 0});
    step();
    // Drag removes drag × dt of the speed in a step: with 2 and 0.02 s that is 4 percent, so 10
    // becomes 9.6.
    EXPECT_NEAR(rb.velocity().x, 10.f * (1.f - 2.f * dt), 1e-3f);
}

TEST_F(Bodies, ExplosionPushWeakensWithDistanceAndStopsAtTheRadius) {
    const float radius = 10.f, force = 20.f;
    // Three distances inside the radius and two outside it. With a force of 20 and a radius of 10
    // the speeds are about 18, 12 and 4, then zero for the last two.
    const float distances[] = {1.f, 4.f, 8.f, 10.5f, 30.f};
    std::vector<Rigidbody*> bodies;
    for (float d : distances) {
        GameObject& o = ball("Ball", {d, 0, static_cast<float>(bodies.size()) * 0.01f});
        bodies.push_back(&body(o, false, false));
    }
    for (Rigidbody* rb : bodies)
        rb->addExplosionForce(force, {0, 0, 0}, radius, 0.f, ForceMode::VelocityChange);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(distances[i]);
        const glm::vec3 v = bodies[i]->velocity();
        // Measured from the real position, because the small z offset given to each ball makes its
        // distance slightly more than the one in the table.
        const float d = glm::length(bodies[i]->position());
        const float expected = d < radius ? force * (1.f - d / radius) : 0.f;
        EXPECT_NEAR(glm::length(v), expected, 1e-3f);
        if (expected > 0.f) {
            EXPECT_GT(v.x, 0.f) << "away from the centre";
        }
    }
}

TEST_F(Bodies, ExplosionUpwardsModifierThrowsBodiesUp) {
    GameObject& o = ball("Ball", {3, 0, 0});
    Rigidbody& rb = body(o, false, false);
    rb.addExplosionForce(10.f, {0, 0, 0}, 10.f, 3.f, ForceMode::VelocityChange);
    const glm::vec3 v = rb.velocity();
    // Lowering the centre by 3 m makes the push point from (0, -3, 0) to (3, 0, 0), which is 45
    // degrees upwards. The strength still fades over the true 3 m, giving 7; over the lowered
    // centre's 4.24 m it would be about 5.8.
    EXPECT_NEAR(v.x, v.y, 1e-4f) << "pushed from 3 m below the centre: up as much as out";
    EXPECT_NEAR(glm::length(v), 10.f * (1.f - 3.f / 10.f), 1e-3f) << "the fade uses the true distance";
}

TEST_F(Bodies, KinematicMovePositionArrivesAtTheStepAndPushesDynamicBodies) {
    GameObject& paddle = box("Paddle", {0, 0, 0});
    Rigidbody& rb = body(paddle, true);
    GameObject& ball0 = ball("Ball", {1.2f, 0, 0});
    Rigidbody& ballBody = body(ball0, false, false);
    step();
    for (int i = 1; i <= 10; ++i) {
        // The target is an absolute position, not an offset: it grows by 0.05 m a step, so the
        // tenth call ends at 0.5.
        rb.movePosition({0.05f * static_cast<float>(i), 0, 0});
        step();
    }
    EXPECT_NEAR(paddle.transform().position().x, 0.5f, 1e-5f);
    EXPECT_GT(ballBody.velocity().x, 0.5f) << "pushed along";
}

// A kinematic body's velocity is its last step's move: it goes with the move, turning included, and
// is rest again in the first step it stands, or jumps.
TEST_F(Bodies, KinematicVelocityFollowsItsMovesAndStopsWithThem) {
    GameObject& paddle = box("Paddle", {0, 0, 0});
    paddle.transform().setEulerAngles({0, 30, 0});
    Rigidbody& rb = body(paddle, true);
    step();
    rb.movePosition({0.1f, 0, 0});
    rb.moveRotation(Transform::fromEuler({0, 32, 0}));
    step();
    // 0.1 m in one step of 0.02 s is 5 m/s, and the turn from 30 to 32 degrees is 100 degrees per
    // second. Starting at 30 shows that the speed comes from the change in angle, not from the
    // angle itself.
    EXPECT_NEAR(rb.velocity().x, 0.1f / 0.02f, 1e-3f);
    EXPECT_NEAR(rb.angularVelocity().y, 2.f / 0.02f, 0.05f);
    step();
    EXPECT_EQ(rb.velocity(), glm::vec3(0.f)) << "standing: at rest";
    EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.f));
    rb.movePosition({0.3f, 0, 0});
    step();
    // The move runs from 0.1 to 0.3, so 0.2 m counts, which is 10 m/s.
    EXPECT_NEAR(rb.velocity().x, 0.2f / 0.02f, 1e-3f);
    // Set through the transform and not through movePosition, so it counts as a teleport and must
    // not turn into nearly 5 m of travel in one step.
    paddle.transform().setPosition({5, 0, 0});
    step();
    EXPECT_EQ(rb.velocity(), glm::vec3(0.f)) << "a jump is no speed";
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBody) {
    GameObject& o = ball("Ball", {0, 0, 0});
    Rigidbody& rb = body(o, false, false);
    step();
    o.transform().setPosition({5, 1, 2});
    // The step carries the transform's new place over to the body, which must take it without
    // gaining speed.
    step();
    EXPECT_NEAR(glm::length(rb.position() - glm::vec3(5, 1, 2)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.f, 1e-6f) << "a jump, not a throw";
}

TEST_F(Bodies, DesignerValuesChangedAtRunTimeTakeEffect) {
    GameObject& o = ball("Ball", {0, 10, 0});
    Rigidbody& rb = body(o);
    step();
    rb.isKinematic = true;
    const float y = o.transform().position().y;
    world.advance(0.5);
    EXPECT_FLOAT_EQ(o.transform().position().y, y) << "kinematic now: it stops";
    rb.isKinematic = false;
    world.advance(0.5);
    // Half a second of free fall from rest is about 1.2 m, well past the 0.5 m asked for.
    EXPECT_LT(o.transform().position().y, y - 0.5f) << "dynamic again: it falls";
}

TEST_F(Bodies, AKinematicBodyMadeDynamicIsPushedInTheSameCall) {
    GameObject& o = ball("Wreck", {3, 0, 0});
    Rigidbody& rb = body(o, true, false);
    step();
    rb.isKinematic = false;
    // Called with no step after the switch, so the body must already count as dynamic here. At 3 m
    // from the centre the push is 10 × (1 - 0.3) = 7.
    rb.addExplosionForce(10.f, {0, 0, 0}, 10.f, 0.f, ForceMode::VelocityChange);
    EXPECT_NEAR(rb.velocity().x, 7.f, 1e-3f) << "not lost to the step that would have picked the change up";
    rb.mass = 4.f;
    rb.addForce({8.f, 0.f, 0.f}, ForceMode::Impulse);
    // The impulse of 8 on the new mass of 4 adds 2 to the 7 already there, again without a step in
    // between.
    EXPECT_NEAR(rb.velocity().x, 9.f, 1e-3f) << "a new mass weighs the next push";
}

TEST_F(Bodies, BodyOnAChildColliderHierarchyFallsAsOne) {
    GameObject& crate = world.createObject("Crate");
    crate.transform().setPosition({0, 5, 0});
    // The body exists before either collider, and the child's collider is added before its own:
    // parts must join whatever the order they come in.
    Rigidbody& rb = body(crate);
    GameObject& lid = world.createObject("Lid", &crate.transform());
    lid.transform().setLocalPosition({0, 0.6f, 0});
    lid.addComponent<BoxCollider>().size = {1, 0.2f, 1};
    crate.addComponent<BoxCollider>();
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // The 4.5 m drop takes about a second, which leaves two more to settle. The ground's top is at
    // y = 0, so the crate's centre rests at 0.5 and the lid, 0.6 higher, at 1.1.
    world.advance(3.0);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "rests on the ground";
    EXPECT_NEAR(lid.transform().position().y, 1.1f, 0.05f) << "the lid rides along";
    EXPECT_EQ(lid.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
}

TEST_F(Bodies, ReparentedColliderJoinsAndLeavesItsBody) {
    GameObject& cart = box("Cart", {0, 0, 0});
    Rigidbody& rb = body(cart, true);
    GameObject& flag = box("Flag", {0, 3, 0});
    step();
    // Parented while the cart stands at the origin, so the flag keeps x = 0 and y = 3 and then
    // follows the cart to x = 5.
    flag.transform().setParent(&cart.transform());
    for (int i = 1; i <= 5; ++i) {
        rb.movePosition({static_cast<float>(i), 0, 0});
        step();
    }
    RaycastHit hit;
    // Cast from above, so the ray meets the flag at y = 3 before the cart below it. The hit names
    // the flag as the object but the cart's body as the rigidbody.
    ASSERT_TRUE(physics->raycast({5, 10, 0}, {0, -1, 0}, 20.f, -1, hit));
    EXPECT_EQ(hit.gameObject, &flag);
    EXPECT_EQ(hit.rigidbody, &rb) << "it rides the cart now";
    flag.transform().setParent(nullptr);
    step();
    EXPECT_EQ(flag.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The cart moves on to x = 10; a flag still tied to it would leave the ray at x = 5 with
    // nothing to hit.
    rb.movePosition({10, 0, 0});
    step();
    ASSERT_TRUE(physics->raycast({5, 10, 0}, {0, -1, 0}, 20.f, -1, hit));
    EXPECT_EQ(hit.gameObject, &flag) << "left behind, standing still";
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// A body moving with parts on a child object: each part follows its own local moves and the body's
// scale, whether a solid part of the body's shape or a trigger riding along.
TEST_F(Bodies, ChildPartsFollowTheirLocalValuesAndTheBodysScaleWhileTheBodyMoves) {
    // The flag right under the cart, or on a mast between them.
    for (const bool trigger : {false, true})
        for (const bool onMast : {false, true}) {
            SCOPED_TRACE(std::string(trigger ? "trigger" : "solid") + (onMast ? " on a mast" : ""));
            // A world and service of its own for each combination, so no cart or flag from an
            // earlier round can get in the way of the rays.
            World w;
            PhysicsWorld service(w, nullptr);
            GameObject& cart = w.createObject("Cart");
            cart.addComponent<BoxCollider>();
            Rigidbody& rb = body(cart, true);
            GameObject& mast = w.createObject("Mast", &cart.transform());
            GameObject& flag = w.createObject("Flag", onMast ? &mast.transform() : &cart.transform());
            flag.transform().setLocalPosition({0, 3, 0});
            auto& part = flag.addComponent<BoxCollider>();
            part.isTrigger = trigger;
            // Lets the rays report triggers too, so the same checks serve the solid and the
            // trigger flag.
            const QueryTriggers q = QueryTriggers::Collide;
            // The flag's top where a ray down at x meets it; NaN when the ray meets nothing or something
            // else.
            const auto topAt = [&](float x) {
                RaycastHit hit;
                // The cart may lie under the same ray once the flag has moved away, so hitting
                // another object counts as a miss as well.
                if (!service.raycast({x, 10, 0}, {0, -1, 0}, 20.f, -1, hit, q) || hit.gameObject != &flag)
                    return std::nanf("");
                return hit.point.y;
            };
            for (int i = 1; i <= 3; ++i) {
                rb.movePosition({static_cast<float>(i), 0, 0});
                w.frame(w.time().fixedDeltaTime());
            }
            // The flag is 1 m high with its centre at y = 3, so its top is at 3.5.
            EXPECT_NEAR(topAt(3.f), 3.5f, 1e-3f) << "rides the cart";
            flag.transform().setLocalPosition({2, 3, 0});
            w.frame(w.time().fixedDeltaTime());
            // The cart is at 3 and the flag's local x is 2, so it is now found at 5.
            EXPECT_NEAR(topAt(5.f), 3.5f, 1e-3f) << "its own move";
            EXPECT_TRUE(std::isnan(topAt(3.f))) << "nothing left where it was";
            flag.transform().setLocalScale({1, 3, 1});
            w.frame(w.time().fixedDeltaTime());
            // Three times as high about the same centre: 3 + 1.5 = 4.5.
            EXPECT_NEAR(topAt(5.f), 4.5f, 1e-3f) << "its own scale";
            cart.transform().setLocalScale({2, 1, 1});
            rb.movePosition({4, 0, 0});
            w.frame(w.time().fixedDeltaTime());
            // The cart's x scale of 2 also stretches the flag's offset: 4 + 2 × 2 = 8. Without
            // that scale the flag would be at 6.
            EXPECT_NEAR(topAt(8.f), 4.5f, 1e-3f) << "the cart's scale carries it out";
            EXPECT_TRUE(std::isnan(topAt(6.f)));
            if (!onMast) continue;
            mast.transform().setLocalPosition({-1, 0, 0});
            w.frame(w.time().fixedDeltaTime());
            // The mast's offset of -1 is stretched by the cart as well: 4 + 2 × (-1 + 2) = 6.
            EXPECT_NEAR(topAt(6.f), 4.5f, 1e-3f) << "the mast's move carries it";
            EXPECT_TRUE(std::isnan(topAt(8.f)));
            mast.transform().setLocalScale({1, 0.5f, 1});
            w.frame(w.time().fixedDeltaTime());
            // The mast's scale halves both the flag's height above it and the flag's own size: the
            // centre drops to 1.5 and the half height to 0.75, so the top is at 2.25.
            EXPECT_NEAR(topAt(6.f), 2.25f, 1e-3f) << "and its scale";
        }
}

TEST_F(Bodies, DisablingTheBodyLeavesItsCollidersStanding) {
    GameObject& o = ball("Ball", {0, 10, 0});
    Rigidbody& rb = body(o);
    world.advance(0.2);
    rb.setEnabled(false);
    const float y = o.transform().position().y;
    world.advance(0.5);
    EXPECT_FLOAT_EQ(o.transform().position().y, y);
    // With its body disabled the collider belongs to none, yet it stays in the world and can still
    // be hit by the ray below.
    EXPECT_EQ(o.getComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    EXPECT_TRUE(physics->raycast({0, 20, 0}, {0, -1, 0}, 100.f, -1, hit)) << "now a static collider";
    rb.setEnabled(true);
    world.advance(0.2);
    EXPECT_LT(o.transform().position().y, y - 0.1f);
}

TEST_F(Bodies, ServiceGoneFirstLeavesComponentsDoingNothing) {
    GameObject& o = ball("Ball", {0, 10, 0});
    Rigidbody& rb = body(o);
    world.advance(0.2);
    physics.reset();
    rb.addForce({0, 100, 0});
    rb.setVelocity({1, 0, 0});
    // With the service gone the component still keeps the velocity it was given, and the force
    // before it leaves no trace.
    EXPECT_EQ(rb.velocity(), glm::vec3(1, 0, 0));
    o.getComponent<SphereCollider>()->setEnabled(false);
    world.advance(0.2);
    // Changing the collider, running frames and destroying the object must all work with no
    // physics service to turn to.
    world.destroyImmediate(o);
}

TEST_F(Bodies, ServiceMadeAfterTheSceneTakesWhatIsThere) {
    physics.reset();
    GameObject& o = ball("Ball", {0, 10, 0});
    body(o);
    // The ball and its body were made while no service existed, so the new one has to find them in
    // the world when it is constructed.
    physics = std::make_unique<PhysicsWorld>(world, nullptr);
    EXPECT_EQ(physics->bodyCount(), 1u);
    world.advance(0.5);
    EXPECT_LT(o.transform().position().y, 9.f);
}

}  // namespace
