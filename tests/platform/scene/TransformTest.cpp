/*
 * Pins down the scene's axis conventions and how a Transform behaves as its angles, position,
 * parent and sibling order change. Each test builds a fresh World, creates named objects in it and
 * works on references to their transforms, so no state passes from one test to the next. Changes
 * are made through one call and checked through another, for example angles set and then read as a
 * forward direction. With no rotation, forward is +Z and right is +X; angles are in degrees.
 */
#include <gtest/gtest.h>

#include "platform/scene/World.h"

using namespace bc;

namespace {

// Compares component by component, so a failure names the axis that is off. The tolerance is
// absolute, in whatever unit the vectors hold.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, WorldConventions) {
    World w;
    Transform& t = w.createObject("Cam").transform();
    t.setEulerAngles({90, 0, 0});
    expectNear(t.forward(), {0, -1, 0});  // straight down
    t.setEulerAngles({-45, 0, 0});
    EXPECT_GT(t.forward().y, 0.7f);  // tilted upwards
    t.setEulerAngles({0, 90, 0});
    expectNear(t.forward(), {1, 0, 0});  // yaw turns +Z toward +X
    expectNear(t.right(), {0, 0, -1});
}

TEST(Transform, EulerAnglesReadBackInRange) {
    struct Case {
        glm::vec3 in, out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}}, {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},     {{0, 450, 0}, {0, 90, 0}},  {{30, 200, 350}, {30, 200, 350}},
        {{0, 0, -1}, {0, 0, 359}},
    };
    World w;
    Transform& t = w.createObject("T").transform();
    // Reading back gives angles from 0 up to 360, so -10 returns as 350 and 450 as 90. The last
    // check compares rotations by the absolute value of the dot product, because a quaternion and
    // its negative describe the same rotation.
    for (const Case& c : cases) {
        t.setEulerAngles(c.in);
        const glm::vec3 e = t.eulerAngles();
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        expectNear(e, c.out, 2e-3f);
        EXPECT_GE(e.x, 0.f);
        EXPECT_LT(e.y, 360.f);
        // The same rotation, however it reads back.
        EXPECT_NEAR(std::abs(glm::dot(Transform::fromEuler(e), Transform::fromEuler(c.in))), 1.f, 1e-5f);
    }
}

TEST(Transform, ParentingKeepsOrReplacesWorldPlacement) {
    World w;
    Transform& p = w.createObject("P").transform();
    p.setPosition({10, 0, 0});
    p.setEulerAngles({0, 90, 0});
    p.setLocalScale({2, 2, 2});
    Transform& c = w.createObject("C").transform();
    c.setPosition({10, 0, 5});

    // The child is 5 along world +Z from the parent. The parent's right axis points to world -Z,
    // so that is -5 along its X, and its scale of 2 halves this to -2.5.
    c.setParent(&p);  // keeps world placement
    expectNear(c.position(), {10, 0, 5});
    expectNear(c.lossyScale(), {1, 1, 1});
    expectNear(c.localPosition(), {-2.5f, 0, 0});

    // Detaching with false leaves the local values as they are, so the world placement changes
    // until the second call puts the child back under the same parent.
    c.setParent(nullptr, false);
    c.setParent(&p, false);  // keeps local values
    expectNear(c.localPosition(), {-2.5f, 0, 0});
    p.translate({0, 1, 0}, Space::World);
    expectNear(c.position(), {10, 1, 5});  // children follow their parent
}

TEST(Transform, RefusesCycles) {
    World w;
    Transform& a = w.createObject("A").transform();
    Transform& b = w.createObject("B", &a).transform();
    // B is already under A, so this would close a loop. The call leaves A without a parent and B
    // where it was.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(Transform, TranslateAndRotateInOwnOrWorldAxes) {
    World w;
    Transform& t = w.createObject("T").transform();
    t.setEulerAngles({0, 90, 0});
    t.translate({0, 0, 1});  // own forward is world +X
    expectNear(t.position(), {1, 0, 0});
    t.translate({0, 0, 1}, Space::World);
    expectNear(t.position(), {1, 0, 1});
    t.rotate({0, 90, 0});
    EXPECT_NEAR(t.eulerAngles().y, 180.f, 1e-3f);
    t.setEulerAngles({0, 0, 0});
    // Starting from no rotation, a quarter turn about world X tips forward from +Z to straight
    // down, as a pitch of 90 does.
    t.rotate({90, 0, 0}, Space::World);
    expectNear(t.forward(), {0, -1, 0});
}

TEST(Transform, LookAtPointsForwardAtTarget) {
    World w;
    Transform& t = w.createObject("T").transform();
    t.setPosition({1, 1, 1});
    t.lookAt(glm::vec3(1, 1, 11));
    expectNear(t.forward(), {0, 0, 1});
    t.lookAt(glm::vec3(-9, 1, 1));
    expectNear(t.forward(), {-1, 0, 0});
    t.lookAt(glm::vec3(1, 11, 1));  // straight up: still a valid rotation
    expectNear(t.forward(), {0, 1, 0});
}

TEST(Transform, ChildLookupAndSiblingOrder) {
    World w;
    Transform& root = w.createObject("Canvas").transform();
    Transform& a = w.createObject("A", &root).transform();
    Transform& b = w.createObject("B", &root).transform();
    Transform& hand = w.createObject("Hand", &b).transform();
    hand.gameObject().setActive(false);
    EXPECT_EQ(root.find("B/Hand"), &hand) << "inactive children are found by path";
    EXPECT_EQ(root.find("Nope"), nullptr);
    EXPECT_EQ(w.find("Canvas/B/Hand"), nullptr) << "the world finds active objects only";
    EXPECT_EQ(w.find("Canvas/B"), &b.gameObject());
    EXPECT_EQ(b.siblingIndex(), 1);
    // The order becomes B, A, which moves A to index 1 without a call on A itself.
    b.setAsFirstSibling();
    EXPECT_EQ(root.child(0), &b);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.setSiblingIndex(0);
    EXPECT_EQ(root.child(0), &a);
}

TEST(Transform, PointConversionsRoundTrip) {
    World w;
    Transform& t = w.createObject("T").transform();
    t.setPosition({3, 0, 0});
    t.setEulerAngles({0, 90, 0});
    t.setLocalScale({2, 2, 2});
    // Scale comes first, then rotation, then position: (0, 0, 1) grows to (0, 0, 2), turns to (2,
    // 0, 0) and moves to (5, 0, 0).
    const glm::vec3 p = t.transformPoint({0, 0, 1});
    expectNear(p, {5, 0, 0});
    expectNear(t.inverseTransformPoint(p), {0, 0, 1});
}

}  // namespace
