/*
 * Checks which trigger and collision reports colliders exchange, in what order they arrive and
 * what they carry. Tests place objects that overlap or will meet, advance the world by fixed
 * steps, and compare a shared journal of text entries with what should have been said. Listeners
 * append to that journal as reports come in, so comparing whole journals covers order as well as
 * content. Tests that loop over cases clear the journal and destroy their objects in every round,
 * which keeps one round from being heard in the next.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace bc;
using namespace bc::test;

namespace {

// How a collider takes part: without a body, with a kinematic one or with a dynamic one, and in
// each case either solid or as a trigger.
enum class Side {
    StaticSolid,
    StaticTrigger,
    KinematicSolid,
    KinematicTrigger,
    DynamicSolid,
    DynamicTrigger
};
enum class Expect { Nothing, Trigger, Collision };

// The switch has no default, which lets a compiler warn when a new Side has no name; the last
// return is reached only by a value outside the enum.
const char* nameOf(Side s) {
    switch (s) {
        case Side::StaticSolid:
            return "StaticSolid";
        case Side::StaticTrigger:
            return "StaticTrigger";
        case Side::KinematicSolid:
            return "KinematicSolid";
        case Side::KinematicTrigger:
            return "KinematicTrigger";
        case Side::DynamicSolid:
            return "DynamicSolid";
        case Side::DynamicTrigger:
            return "DynamicTrigger";
    }
    return "?";
}

// The table holds each unordered pair once: six kinds give 6 * 7 / 2 = 21 rows. A new kind needs a
// row against every kind, itself included.
struct PairCase {
    Side a, b;
    Expect expect;
};

// Every pairing of the six kinds of collider. Triggers report when a body (of any kind) is on one side;
// solid contacts report when a dynamic body is on one side; static things never meet static things.
const PairCase kPairs[] = {
    {Side::StaticSolid, Side::StaticSolid, Expect::Nothing},
    {Side::StaticSolid, Side::StaticTrigger, Expect::Nothing},
    {Side::StaticSolid, Side::KinematicSolid, Expect::Nothing},
    {Side::StaticSolid, Side::KinematicTrigger, Expect::Trigger},
    {Side::StaticSolid, Side::DynamicSolid, Expect::Collision},
    {Side::StaticSolid, Side::DynamicTrigger, Expect::Trigger},
    {Side::StaticTrigger, Side::StaticTrigger, Expect::Nothing},
    {Side::StaticTrigger, Side::KinematicSolid, Expect::Trigger},
    {Side::StaticTrigger, Side::KinematicTrigger, Expect::Trigger},
    {Side::StaticTrigger, Side::DynamicSolid, Expect::Trigger},
    {Side::StaticTrigger, Side::DynamicTrigger, Expect::Trigger},
    {Side::KinematicSolid, Side::KinematicSolid, Expect::Nothing},
    {Side::KinematicSolid, Side::KinematicTrigger, Expect::Trigger},
    {Side::KinematicSolid, Side::DynamicSolid, Expect::Collision},
    {Side::KinematicSolid, Side::DynamicTrigger, Expect::Trigger},
    {Side::KinematicTrigger, Side::KinematicTrigger, Expect::Trigger},
    {Side::KinematicTrigger, Side::DynamicSolid, Expect::Trigger},
    {Side::KinematicTrigger, Side::DynamicTrigger, Expect::Trigger},
    {Side::DynamicSolid, Side::DynamicSolid, Expect::Collision},
    {Side::DynamicSolid, Side::DynamicTrigger, Expect::Trigger},
    {Side::DynamicTrigger, Side::DynamicTrigger, Expect::Trigger},
};

class ContactReports : public PhysicsFixture {
  protected:
    // One journal for all listeners, so entries from different objects keep their order relative
    // to each other.
    Journal journal;

    // Makes a unit box of the given kind with a listener that writes to the shared journal. Static
    // kinds simply get no Rigidbody.
    GameObject& make(const std::string& name, Side s, const glm::vec3& at) {
        GameObject& o = box(name, at);
        o.getComponent<BoxCollider>()->isTrigger =
            s == Side::StaticTrigger || s == Side::KinematicTrigger || s == Side::DynamicTrigger;
        if (s == Side::KinematicSolid || s == Side::KinematicTrigger) body(o, true);
        // Gravity is off so that a dynamic object isn't pulled away from where the test put it.
        if (s == Side::DynamicSolid || s == Side::DynamicTrigger) body(o, false, false);
        o.addComponent<ContactListener>(&journal);
        return o;
    }
};

// Follows each pair through its whole life: the first step should bring the enter, the second a
// stay, and the third, after the two are pulled apart, the exit. Unit boxes with centres 0.9 apart
// overlap by 0.1, so they already touch when the first step runs.
TEST_F(ContactReports, EveryPairingOfColliderKinds) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(std::string(nameOf(c.a)) + " with " + std::string(nameOf(c.b)));
        journal.clear();
        GameObject& a = make("A", c.a, {0, 0, 0});
        GameObject& b = make("B", c.b, {0, 0.9f, 0});
        step();
        step();
        // Far beyond reach of A, so the next step has to end the contact.
        b.transform().setPosition({0, 50, 0});
        step();

        Journal expected;
        // Both sides report each event, A before B. Expect::Nothing leaves the list empty, so a
        // single stray entry fails the pair.
        if (c.expect == Expect::Trigger)
            expected = {"A:trigger-enter:B", "B:trigger-enter:A", "A:trigger-stay:B",
                        "B:trigger-stay:A",  "A:trigger-exit:B",  "B:trigger-exit:A"};
        // No stay entries here, because ContactListener overrides no handler for a lasting
        // collision.
        if (c.expect == Expect::Collision)
            expected = {"A:collision-enter:B", "B:collision-enter:A", "A:collision-exit:B",
                        "B:collision-exit:A"};
        EXPECT_EQ(journal, expected);
        // Both must go before the next round, which puts its own pair in the same place.
        world.destroyImmediate(a);
        world.destroyImmediate(b);
    }
}

TEST_F(ContactReports, TriggerStaysEveryStepWhileOverlapping) {
    make("Zone", Side::StaticTrigger, {0, 0, 0});
    make("Crate", Side::DynamicSolid, {0, 0.5f, 0});
    step(5);
    // Adding a comparison counts matches, since true adds 1. Of 5 steps the first brings the
    // enter, which leaves 4 stays.
    int zoneStays = 0;
    for (const auto& e : journal)
        zoneStays += e == "Zone:trigger-stay:Crate";
    EXPECT_EQ(zoneStays, 4) << "one enter, then a stay for each later step";
}

// Ways for a collider to vanish without moving away: its component is switched off, its whole
// object is switched off, or its object is destroyed.
enum class Leave { Disable, Deactivate, Destroy };

struct LeaveCase {
    Leave how;
    const char* name;
};

// A collider that leaves while overlapping reports no exit, on either side; back while still inside, it
// enters afresh.
TEST_F(ContactReports, ColliderLeavingWhileOverlappingReportsNoExitAndEntersAfreshOnReturn) {
    const LeaveCase cases[] = {
        {Leave::Disable, "disable"}, {Leave::Deactivate, "deactivate"}, {Leave::Destroy, "destroy"}};
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& zone = make("Zone", Side::StaticTrigger, {0, 0, 0});
        GameObject& crate = make("Crate", Side::KinematicSolid, {0, 0.5f, 0});
        step();
        // An ASSERT, because the rest of the round means nothing unless the two were in contact
        // first.
        ASSERT_EQ(journal, (Journal{"Zone:trigger-enter:Crate", "Crate:trigger-enter:Zone"}));
        journal.clear();
        if (c.how == Leave::Disable) crate.getComponent<BoxCollider>()->setEnabled(false);
        if (c.how == Leave::Deactivate) crate.setActive(false);
        if (c.how == Leave::Destroy) world.destroy(crate);  // at the frame's end: this frame still stays
        // Two steps are needed for the destroyed crate: it still overlaps in the first and is gone
        // in the second, where a wrong exit would show.
        step(2);
        for (const auto& e : journal)
            EXPECT_EQ(e.find("exit"), std::string::npos) << e;
        // A destroyed crate may still log stays from its last frame, so complete silence is asked
        // only of the other two ways.
        if (c.how != Leave::Destroy) {
            EXPECT_TRUE(journal.empty()) << journal.front();
        }
        journal.clear();
        if (c.how == Leave::Disable) crate.getComponent<BoxCollider>()->setEnabled(true);
        if (c.how == Leave::Deactivate) crate.setActive(true);
        // After Destroy the crate reference no longer names a live object, so only the other two
        // ways may use it.
        if (c.how != Leave::Destroy) {
            step();
            EXPECT_EQ(journal, (Journal{"Zone:trigger-enter:Crate", "Crate:trigger-enter:Zone"}));
            world.destroyImmediate(crate);
        }
        world.destroyImmediate(zone);
        step();
    }
}

// The car has the body but no collider, and its child has the collider but no body. Both hear of
// the zone, while the zone hears once, of the collider's object and not of the car.
TEST_F(ContactReports, ReachBothTheColliderObjectAndTheBodyObject) {
    GameObject& car = world.createObject("Car");
    body(car, true);
    car.addComponent<ContactListener>(&journal);
    GameObject& bumper = world.createObject("Bumper", &car.transform());
    bumper.addComponent<BoxCollider>();
    bumper.addComponent<ContactListener>(&journal);
    make("Zone", Side::StaticTrigger, {0, 0.5f, 0});
    step();
    EXPECT_EQ(journal,
              (Journal{"Bumper:trigger-enter:Zone", "Car:trigger-enter:Zone", "Zone:trigger-enter:Bumper"}));
}

// Car, Sensor and Hull overlap but all belong to the car's body. Three steps leave room for a
// wrong enter as well as for wrong stays.
TEST_F(ContactReports, CollidersOfOneBodyNeverReportAgainstEachOther) {
    GameObject& car = make("Car", Side::DynamicSolid, {0, 0, 0});
    GameObject& sensor = world.createObject("Sensor", &car.transform());
    sensor.addComponent<BoxCollider>().isTrigger = true;
    sensor.addComponent<ContactListener>(&journal);
    GameObject& hull = world.createObject("Hull", &car.transform());
    hull.transform().setLocalPosition({0, 0.5f, 0});
    hull.addComponent<BoxCollider>();
    step(3);
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(ContactReports, CompoundBodyNamesThePartThatTouched) {
    GameObject& car = world.createObject("Car");
    body(car, false, false);
    // The wheels sit 6 apart under one body, and the zone at x = 3 covers only the right one. A
    // report that named the body's object would say Car instead.
    for (float x : {-3.f, 3.f}) {
        GameObject& wheel = world.createObject(x < 0 ? "Left" : "Right", &car.transform());
        wheel.transform().setLocalPosition({x, 0, 0});
        wheel.addComponent<BoxCollider>();
    }
    make("Zone", Side::StaticTrigger, {3, 0, 0});
    step();
    EXPECT_EQ(journal, (Journal{"Zone:trigger-enter:Right"}));
}

// Destroying or switching off things inside a report must not crash, and nothing more is said about them.
class Destroyer : public Behaviour {
    BC_COMPONENT(Destroyer, Behaviour)
  public:
    // Destroys at once, in the middle of the report, rather than at the end of the frame.
    void onTriggerEnter(Collider& other) override { other.world().destroyImmediate(other.gameObject()); }
};

// Crate and Barrel both touch the zone in the same step, so one is destroyed while the other's
// report is still due or just done. The empty journal means that neither the zone's own listener
// nor those of the destroyed objects heard anything.
TEST_F(ContactReports, BehaviourMayDestroyTheOtherSideInsideAReport) {
    GameObject& zone = box("Zone", {0, 0, 0});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    zone.addComponent<Destroyer>();
    zone.addComponent<ContactListener>(&journal);
    make("Crate", Side::DynamicSolid, {0, 0.5f, 0});
    make("Barrel", Side::DynamicSolid, {0, -0.5f, 0});
    step(2);
    EXPECT_EQ(world.find("Crate"), nullptr);
    EXPECT_EQ(world.find("Barrel"), nullptr);
    EXPECT_TRUE(journal.empty()) << "nobody hears of a collider gone inside the report: " << journal.front();
}

TEST_F(ContactReports, OnlyLiveListenersHear) {
    make("Zone", Side::StaticTrigger, {0, 0, 0});
    GameObject& crate = make("Crate", Side::KinematicSolid, {0, 0.5f, 0});
    // Only the listener is switched off; the crate's collider still takes part, so the zone hears
    // of it.
    crate.getComponent<ContactListener>()->setEnabled(false);
    step();
    EXPECT_EQ(journal, (Journal{"Zone:trigger-enter:Crate"}));
}

TEST_F(ContactReports, CollisionTellsTheOtherSideAndHowTheyMet) {
    GameObject& ground = make("Ground", Side::StaticSolid, {0, -0.5f, 0});
    // With its centre at -0.5 and a height of 1, the top of the ground lies at y = 0. The ball of
    // radius 0.5 therefore lands with its centre at 0.5, after falling 1.5.
    ground.getComponent<BoxCollider>()->size = {20, 1, 20};
    GameObject& ball = world.createObject("Ball");
    ball.transform().setPosition({0, 2, 0});
    ball.addComponent<SphereCollider>().radius = 0.5f;
    Rigidbody& rb = body(ball);
    ball.addComponent<ContactListener>(&journal);
    // Counts simulated seconds, not distance; the limit of 3 ends the loop if no report ever
    // comes.
    double fallen = 0;
    float speed = 0;
    while (journal.empty() && fallen < 3.0) {
        // Read before the step, because the step that makes contact also changes the velocity. The
        // loop thus ends with the speed just before impact.
        speed = -rb.velocity().y;
        step();
        fallen += world.time().fixedDeltaTime();
    }
    ASSERT_FALSE(journal.empty());
    const Collision& seen = ball.getComponent<ContactListener>()->last;
    EXPECT_EQ(seen.gameObject, &ground);
    EXPECT_EQ(seen.collider, ground.getComponent<BoxCollider>());
    EXPECT_EQ(seen.rigidbody, nullptr);
    EXPECT_NEAR(seen.normal.y, 1.f, 1e-3f) << "from the ground towards the ball";
    EXPECT_NEAR(seen.point.y, 0.f, 0.05f);
    EXPECT_GT(speed, 4.f);
    // Positive because it is the other side's velocity seen from the ball: 0 - (-speed) = speed.
    EXPECT_NEAR(seen.relativeVelocity.y, speed, speed * 0.1f)
        << "the ground comes up at the ball as they meet";
    // The same contact from the ground's side: the normal is reversed, and the ball's body appears
    // where the ball saw none.
    const Collision& felt = ground.getComponent<ContactListener>()->last;
    EXPECT_EQ(felt.rigidbody, &rb);
    EXPECT_NEAR(felt.normal.y, -1.f, 1e-3f);
}

}  // namespace
