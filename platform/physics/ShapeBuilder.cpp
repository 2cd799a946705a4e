/*
 * Turns a collider's geometry into a Bullet shape with the object's scale already worked into its
 * dimensions or points. The build method makes primitives itself and sends meshes to the hull or
 * concave helper. Only the concave path fills the result's mesh, which the shape goes on reading,
 * so the two must live and move together.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace bc {

BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&& o) noexcept {
    // Releases the old pair in order first; assigning the mesh directly would free triangles the
    // old shape still refers to.
    reset();
    mesh = std::move(o.mesh);
    shape = std::move(o.shape);
    return *this;
}
BuiltShape::~BuiltShape() {
    reset();
}
void BuiltShape::reset() {
    shape.reset();  // before the triangles it reads
    mesh.reset();
}

namespace {

constexpr float kMinExtent = 1e-3f;  // thinner than this and Bullet's shapes misbehave
constexpr float kHullMargin = 0.005f;

BuiltShape hull(const ColliderShape& s, const glm::vec3& scale) {
    BuiltShape out;
    auto h = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : *s.vertices)
        h->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
    // Fewer than four points cannot enclose a volume, so the result stays empty.
    if (h->getNumPoints() < 4) return out;
    h->optimizeConvexHull();
    h->recalcLocalAabb();
    h->setMargin(kHullMargin);
    out.shape = std::move(h);
    return out;
}

BuiltShape concave(const ColliderShape& s, const glm::vec3& scale) {
    BuiltShape out;
    const std::vector<glm::vec3>& v = *s.vertices;
    const std::vector<int>& t = *s.triangles;
    const int n = static_cast<int>(v.size());
    auto mesh = std::make_unique<btTriangleMesh>();
    auto at = [&](int i) { return btVector3(v[i].x * scale.x, v[i].y * scale.y, v[i].z * scale.z); };
    // Leftover indices that make no full triangle are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const int a = t[i], b = t[i + 1], c = t[i + 2];
        // A bad index drops just its own triangle.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        mesh->addTriangle(at(a), at(b), at(c));
    }
    if (mesh->getNumTriangles() == 0) return out;
    // The shape keeps this raw pointer; moving the unique_ptr below leaves the address unchanged.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    out.mesh = std::move(mesh);
    return out;
}

}  // namespace

BuiltShape ShapeBuilder::build(const ColliderShape& s, const glm::vec3& scaleIn, bool allowConcave) {
    const glm::vec3 scale = glm::abs(scaleIn);
    BuiltShape out;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents: size 2 at scale 3 gives 3.
            const glm::vec3 h = glm::max(glm::abs(s.size) * scale * 0.5f, glm::vec3(kMinExtent));
            out.shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
            break;
        }
        case ColliderShape::Kind::Sphere:
            out.shape = std::make_unique<btSphereShape>(
                std::max(kMinExtent, std::abs(s.radius) * std::max({scale.x, scale.y, scale.z})));
            break;
        case ColliderShape::Kind::Capsule: {
            const int d = s.direction;
            // The modulo picks the two axes across the capsule: direction 2 gives 0 and 1.
            const float across = std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
            const float r = std::max(kMinExtent, std::abs(s.radius) * across);
            // Bullet wants the distance between cap centres: at scale 1, height 2 and radius 0.5
            // give 1, while height 1 gives 0 and becomes a sphere.
            const float span = std::max(0.f, std::abs(s.height) * scale[d] - 2.f * r);
            if (span <= kMinExtent)
                out.shape = std::make_unique<btSphereShape>(r);
            else if (d == 0)
                out.shape = std::make_unique<btCapsuleShapeX>(r, span);
            else if (d == 2)
                out.shape = std::make_unique<btCapsuleShapeZ>(r, span);
            else
                out.shape = std::make_unique<btCapsuleShape>(r, span);
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (!s.vertices) break;
            if (s.convex || !allowConcave)
                out = hull(s, scale);
            else if (s.triangles)
                out = concave(s, scale);
            break;
    }
    return out;
}

}  // namespace bc
