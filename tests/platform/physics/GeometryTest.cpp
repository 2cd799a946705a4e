/*
 * Checks the shapes that colliders hand out: world-space triangles, bounds, and whether a collider
 * counts in the physics at all. The tests pose an object, read its collider's triangles or bounds
 * directly, and compare them with values worked out by hand or with each other. Rays and the
 * collider count then show that the physics service agrees.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace bc;
using namespace bc::test;

namespace {

class Geometry : public PhysicsFixture {};

// The navigation mesh builder reads these: every triangle's outer side must face away from the solid,
// and the whole must sit inside the collider's bounds.
TEST_F(Geometry, WorldTrianglesFaceOutwardsAndFitTheBounds) {
    // Each entry adds one collider; lambdas without captures convert to the plain function
    // pointer.
    struct Case {
        const char* name;
        void (*add)(GameObject&);
    };
    const Case cases[] = {
        {"box",
         [](GameObject& o) {
             o.addComponent<BoxCollider>().size = {2, 1, 4};
         }},
        {"offset box",
         [](GameObject& o) {
             auto& b = o.addComponent<BoxCollider>();
             b.center = {0, 1, 0};
         }},
        {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>().radius = 1.5f; }},
        {"capsule x", [](GameObject& o) { o.addComponent<CapsuleCollider>().direction = 0; }},
        {"capsule y", [](GameObject& o) { o.addComponent<CapsuleCollider>().height = 3.f; }},
        {"short capsule", [](GameObject& o) { o.addComponent<CapsuleCollider>().height = 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = world.createObject(c.name);
        // Offset, rotation and uneven scale together, so that triangles left in local space or
        // turned inside out would fail below.
        o.transform().setPosition({10, 2, -3});
        o.transform().setEulerAngles({0, 30, 10});
        o.transform().setLocalScale({1, 2, 1});
        c.add(o);
        const Collider& col = *o.getComponent<Collider>();
        std::vector<glm::vec3> v{{99, 99, 99}};  // appends after what is there
        std::vector<int> idx;
        col.appendWorldTriangles(v, idx);
        // A box needs 12 triangles, 36 indices, and rounder shapes need no fewer.
        ASSERT_GE(idx.size(), 36u);
        ASSERT_EQ(idx.size() % 3, 0u);
        const Bounds b = col.bounds();
        // Works as an inner point because each shape here is convex and symmetric about its
        // centre.
        const glm::vec3 inside = b.center();
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            // Index 0 is the vertex that was there before, so new indices must be shifted past it.
            ASSERT_GE(idx[t], 1);
            const glm::vec3 &p = v[idx[t]], &q = v[idx[t + 1]], &r = v[idx[t + 2]];
            // By the right-hand rule the cross product points to the side from which the corners
            // run counter-clockwise; a positive dot product with the direction from the centre
            // means that this is the outer side.
            const glm::vec3 n = glm::cross(q - p, r - p);
            if (glm::length(n) < 1e-6f) continue;  // the poles of a ball
            EXPECT_GT(glm::dot(n, (p + q + r) / 3.f - inside), 0.f) << "triangle " << t / 3;
        }
        // Starts past the old vertex. Each vertex is drawn 0.001 towards the centre, so rounding
        // can't push one on the boundary outside.
        for (std::size_t i = 1; i < v.size(); ++i) {
            EXPECT_TRUE(b.contains(v[i] - glm::normalize(v[i] - inside) * 1e-3f)) << "vertex " << i;
        }
        world.destroyImmediate(o);
    }
}

// A cube of 2 scaled by 2 along x is 4 x 2 x 2; a quarter turn about y swaps x and z, giving 2 x 2
// x 4 around the same centre.
TEST_F(Geometry, BoxBoundsFollowRotationAndScale) {
    GameObject& o = box("Crate", {1, 2, 3}, {2, 2, 2});
    o.transform().setLocalScale({2, 1, 1});
    o.transform().setEulerAngles({0, 90, 0});
    const Bounds b = o.getComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 2.f, 1e-4f) << "the long side turned onto z";
    EXPECT_NEAR(b.size().z, 4.f, 1e-4f);
    EXPECT_NEAR(glm::length(b.center() - glm::vec3(1, 2, 3)), 0.f, 1e-4f);
}

TEST_F(Geometry, MeshTrianglesKeepTheDesignersWindingAndDropBadIndices) {
    GameObject& o = world.createObject("Ramp");
    o.transform().setPosition({0, 1, 0});
    auto& m = o.addComponent<MeshCollider>();
    m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // Index 7 is past the three vertices, so the second triangle must be dropped whole and the
    // first kept.
    m.triangles = {0, 1, 2, 0, 1, 7};
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    m.appendWorldTriangles(v, idx);
    ASSERT_EQ(idx, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(v[1], glm::vec3(0, 1, 1));
    EXPECT_GT(glm::cross(v[1] - v[0], v[2] - v[0]).y, 0.f) << "faces up as written";
    RaycastHit hit;
    // x and z of 0.2 lie inside the triangle, as 0.2 + 0.2 is below 1. The mask -1 has every bit
    // set and so admits all layers.
    EXPECT_TRUE(physics->raycast({0.2f, 5, 0.2f}, {0, -1, 0}, 10.f, -1, hit)) << "hit from its outer side";
    EXPECT_FALSE(physics->raycast({0.2f, -5, 0.2f}, {0, 1, 0}, 10.f, -1, hit)) << "not from behind";
}

// The empty mesh collider stays in the world throughout, so the final count of 1 is the crate
// alone.
TEST_F(Geometry, ColliderWithoutGeometryStaysOutOfThePhysics) {
    GameObject& o = world.createObject("Empty");
    o.addComponent<MeshCollider>();
    step();
    EXPECT_EQ(physics->colliderCount(), 0u);
    box("Crate", {0, 0, 0});
    step();
    EXPECT_EQ(physics->colliderCount(), 1u);
}

}  // namespace
