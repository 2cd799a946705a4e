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

// A ball or capsule as a grid of rings: ring r at latitude r/kRings of a half turn; capsules stretch
// the two halves apart by `halfSpan` along the axis.
void appendRounded(const ColliderShape& s, float halfSpan, const glm::mat4& m, std::vector<glm::vec3>& v,
                   std::vector<int>& idx) {
    const int dir = s.kind == ColliderShape::Kind::Capsule ? s.direction : 1;
    const glm::vec3 up = axisOf(dir, 0), a = axisOf(dir, 1), b = axisOf(dir, 2);
    const int base = static_cast<int>(v.size());
    const float pi = 3.14159265358979f;
    // Capsules repeat the waist ring so that each half keeps its own.
    const int rings = halfSpan > 0.f ? kRings + 1 : kRings;
    for (int r = 0; r <= rings; ++r) {
        const int lat = halfSpan > 0.f && r > kRings / 2 ? r - 1 : r;
        const float t = pi * static_cast<float>(lat) / kRings;
        const float y = std::cos(t) * s.radius + (r <= kRings / 2 ? halfSpan : -halfSpan);
        const float ring = std::sin(t) * s.radius;
        for (int k = 0; k < kSegments; ++k) {
            const float p = 2.f * pi * static_cast<float>(k) / kSegments;
            const glm::vec3 local = s.center + up * y + (a * std::cos(p) + b * std::sin(p)) * ring;
            v.push_back(glm::vec3(m * glm::vec4(local, 1.f)));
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
            appendRounded(s, 0.f, m, v, idx);
            break;
        case ColliderShape::Kind::Capsule:
            appendRounded(s, std::max(0.f, s.height * 0.5f - s.radius), m, v, idx);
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
        case ColliderShape::Kind::Sphere: {
            // The physics scales a ball by the largest axis, keeping it round.
            const float scale =
                std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
            const glm::vec3 r(std::abs(s.radius) * scale);
            b.encapsulate(c - r);
            b.encapsulate(c + r);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const glm::vec3 axis = axisOf(s.direction, 0);
            const float across = maxAbs(glm::length(basis * axisOf(s.direction, 1)),
                                        glm::length(basis * axisOf(s.direction, 2)));
            const float r = std::abs(s.radius) * across;
            const float half = std::max(0.f, std::abs(s.height) * 0.5f * glm::length(basis * axis) - r);
            const glm::vec3 end = glm::normalize(basis * axis) * half;
            for (const glm::vec3& p : {c + end, c - end}) {
                b.encapsulate(p - glm::vec3(r));
                b.encapsulate(p + glm::vec3(r));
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
