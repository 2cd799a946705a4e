#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/gl/PrimitiveGeometry.h"

using namespace bc;

namespace {

constexpr MeshDetail kLevels[] = {MeshDetail::Full, MeshDetail::Medium, MeshDetail::Low};

// The largest and smallest distance of a vertex from the axis (or the centre), and the height range.
struct Extent {
    float minRadius = 1e9f, maxRadius = 0.f, minY = 1e9f, maxY = -1e9f;
};

Extent extent(const PrimitiveGeometry& g, bool fromCentre) {
    Extent e;
    for (const auto& v : g.vertices) {
        const float r =
            fromCentre ? glm::length(v.position) : glm::length(glm::vec2(v.position.x, v.position.z));
        e.minRadius = std::min(e.minRadius, r);
        e.maxRadius = std::max(e.maxRadius, r);
        e.minY = std::min(e.minY, v.position.y);
        e.maxY = std::max(e.maxY, v.position.y);
    }
    return e;
}

}  // namespace

TEST(PrimitiveGeometry, EachLevelDownHasFewerVerticesOfTheSameShape) {
    for (PrimitiveMesh mesh : {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
        std::size_t previous = 0;
        for (MeshDetail level : kLevels) {
            const PrimitiveGeometry g = PrimitiveGeometry::make(mesh, level);
            const int at = static_cast<int>(level);
            ASSERT_FALSE(g.vertices.empty()) << static_cast<int>(mesh) << "/" << at;
            if (previous) {
                EXPECT_LT(g.vertices.size(), previous) << "level " << at;
            }
            previous = g.vertices.size();
            EXPECT_EQ(g.indices.size() % 3, 0u);
            EXPECT_LT(*std::max_element(g.indices.begin(), g.indices.end()), g.vertices.size());
            // Every level is the same unit shape: the sphere's points on its surface, the others' within
            // their half-metre radius and reaching it, all spanning the same height.
            const Extent e = extent(g, mesh == PrimitiveMesh::Sphere);
            EXPECT_NEAR(e.maxRadius, 0.5f, 1e-4f) << at;
            if (mesh == PrimitiveMesh::Sphere) {
                EXPECT_NEAR(e.minRadius, 0.5f, 1e-4f) << at;
            }
            const float half = mesh == PrimitiveMesh::Sphere ? 0.5f : 1.f;
            EXPECT_NEAR(e.minY, -half, 1e-4f) << at;
            EXPECT_NEAR(e.maxY, half, 1e-4f) << at;
            for (const auto& v : g.vertices)
                ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
            // Poles are single vertices: no triangle without area for the driver to shade and clip.
            for (std::size_t t = 0; t < g.indices.size(); t += 3) {
                const glm::vec3 p0 = g.vertices[g.indices[t]].position,
                                p1 = g.vertices[g.indices[t + 1]].position,
                                p2 = g.vertices[g.indices[t + 2]].position;
                ASSERT_GT(glm::length(glm::cross(p1 - p0, p2 - p0)), 1e-6f)
                    << "triangle " << t / 3 << ", level " << at;
            }
        }
    }
}

TEST(PrimitiveGeometry, FlatShapesAreTheSameAtEveryLevel) {
    for (PrimitiveMesh mesh : {PrimitiveMesh::Box, PrimitiveMesh::Plane}) {
        const PrimitiveGeometry full = PrimitiveGeometry::make(mesh, MeshDetail::Full);
        for (MeshDetail level : kLevels) {
            const PrimitiveGeometry g = PrimitiveGeometry::make(mesh, level);
            EXPECT_EQ(g.vertices.size(), full.vertices.size());
            EXPECT_EQ(g.indices, full.indices);
        }
    }
}
