#include "platform/physics/ColliderGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bc {

namespace {

constexpr int kSegments = 12;  // around a ball or capsule
constexpr int kRings = 8;      // pole to pole (an even number, so a capsule splits at its waist)

float maxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

// The axis a capsule runs along, and the two across it.
glm::vec3 axisOf(int direction, int which) {
    glm::vec3 v(0.f);
    v[(direction + which) % 3] = 1.f;
    return v;
}

// A ball or capsule as the physics has it: round (scaled by the largest axis across), as a grid of rings
// in world space. Ring r sits at latitude r/kRings of a half turn; a capsule's two halves are pulled apart
// by its straight part.
struct Rounded {
    glm::vec3 centre, up, a, b;
    float radius, halfSpan;
};

Rounded roundedOf(const ColliderShape& s, const glm::mat4& m) {
    const int dir = s.kind == ColliderShape::Kind::Capsule ? s.direction : 1;
    const glm::mat3 basis(m);
    Rounded r;
    r.centre = glm::vec3(m * glm::vec4(s.center, 1.f));
    const glm::vec3 along = basis * axisOf(dir, 0), side = basis * axisOf(dir, 1),
                    other = basis * axisOf(dir, 2);
    r.up = glm::normalize(along);
    r.a = glm::normalize(side);
    r.b = glm::normalize(other);
    if (s.kind == ColliderShape::Kind::Sphere) {
        r.radius = std::abs(s.radius) * std::max({glm::length(along), glm::length(side), glm::length(other)});
        r.halfSpan = 0.f;
    } else {
        r.radius = std::abs(s.radius) * maxAbs(glm::length(side), glm::length(other));
        r.halfSpan = std::max(0.f, std::abs(s.height) * 0.5f * glm::length(along) - r.radius);
    }
    return r;
}

void appendRounded(const Rounded& s, std::vector<glm::vec3>& v, std::vector<int>& idx) {
    const int base = static_cast<int>(v.size());
    const float pi = 3.14159265358979f;
    // Capsules repeat the waist ring so that each half keeps its own.
    const bool capsule = s.halfSpan > 0.f;
    const int rings = capsule ? kRings + 1 : kRings;
    for (int r = 0; r <= rings; ++r) {
        const int lat = capsule && r > kRings / 2 ? r - 1 : r;
        const float t = pi * static_cast<float>(lat) / kRings;
        const float y = std::cos(t) * s.radius + (r <= kRings / 2 ? s.halfSpan : -s.halfSpan);
        const float ring = std::sin(t) * s.radius;
        for (int k = 0; k < kSegments; ++k) {
            const float p = 2.f * pi * static_cast<float>(k) / kSegments;
            v.push_back(s.centre + s.up * y + (s.a * std::cos(p) + s.b * std::sin(p)) * ring);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < kSegments; ++k) {
            const int i0 = base + r * kSegments + k, i1 = base + r * kSegments + (k + 1) % kSegments;
            const int j0 = i0 + kSegments, j1 = i1 + kSegments;
            idx.insert(idx.end(), {i0, i1, j1, i0, j1, j0});
        }
}

// Puts every triangle from `first` on with its outer side facing away from `inside` (convex shapes).
void faceOutwards(std::vector<glm::vec3>& v, std::vector<int>& idx, std::size_t first,
                  const glm::vec3& inside) {
    for (std::size_t t = first; t + 2 < idx.size(); t += 3) {
        const glm::vec3 &p = v[idx[t]], &q = v[idx[t + 1]], &r = v[idx[t + 2]];
        if (glm::dot(glm::cross(q - p, r - p), (p + q + r) / 3.f - inside) < 0.f)
            std::swap(idx[t + 1], idx[t + 2]);
    }
}

void appendBox(const ColliderShape& s, const glm::mat4& m, std::vector<glm::vec3>& v, std::vector<int>& idx) {
    const int base = static_cast<int>(v.size());
    const glm::vec3 h = s.size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        v.push_back(glm::vec3(m * glm::vec4(s.center + corner, 1.f)));
    }
    // Two triangles per face, corners by bit pattern (x = 1, y = 2, z = 4).
    static constexpr std::array<int, 36> kFaces = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                                   2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    for (int f : kFaces)
        idx.push_back(base + f);
}

void appendMesh(const ColliderShape& s, const glm::mat4& m, std::vector<glm::vec3>& v,
                std::vector<int>& idx) {
    if (!s.vertices || !s.triangles) return;
    const int base = static_cast<int>(v.size());
    const int n = static_cast<int>(s.vertices->size());
    for (const glm::vec3& p : *s.vertices)
        v.push_back(glm::vec3(m * glm::vec4(s.center + p, 1.f)));
    const std::vector<int>& t = *s.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0 || t[i] >= n || t[i + 1] >= n || t[i + 2] >= n) continue;
        idx.insert(idx.end(), {base + t[i], base + t[i + 1], base + t[i + 2]});
    }
}

}  // namespace

void ColliderGeometry::appendTriangles(const ColliderShape& s, const glm::mat4& m, std::vector<glm::vec3>& v,
                                       std::vector<int>& idx) {
    const std::size_t first = idx.size();
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            appendBox(s, m, v, idx);
            break;
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule:
            appendRounded(roundedOf(s, m), v, idx);
            break;
        case ColliderShape::Kind::Mesh:
            appendMesh(s, m, v, idx);
            return;  // the designer's winding stands
    }
    faceOutwards(v, idx, first, glm::vec3(m * glm::vec4(s.center, 1.f)));
}

Bounds ColliderGeometry::bounds(const ColliderShape& s, const glm::mat4& m) {
    Bounds b;
    const glm::vec3 c = glm::vec3(m * glm::vec4(s.center, 1.f));
    const glm::mat3 basis(m);
    // A box of half extents h under the matrix spans |basis| * h about its centre.
    auto box = [&](const glm::vec3& h) {
        glm::vec3 e(0.f);
        for (int col = 0; col < 3; ++col)
            e += glm::abs(basis[col]) * h[col];
        b.encapsulate(c - e);
        b.encapsulate(c + e);
    };
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            box(glm::abs(s.size) * 0.5f);
            break;
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: {
            const Rounded r = roundedOf(s, m);
            for (const glm::vec3& p : {r.centre + r.up * r.halfSpan, r.centre - r.up * r.halfSpan}) {
                b.encapsulate(p - glm::vec3(r.radius));
                b.encapsulate(p + glm::vec3(r.radius));
            }
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (s.vertices)
                for (const glm::vec3& p : *s.vertices)
                    b.encapsulate(glm::vec3(m * glm::vec4(s.center + p, 1.f)));
            break;
    }
    return b;
}

}  // namespace bc
