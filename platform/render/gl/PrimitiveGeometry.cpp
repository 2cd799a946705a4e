#include "platform/render/gl/PrimitiveGeometry.h"

#include <cmath>

namespace bc {

namespace {

constexpr float kPi = 3.14159265358979f;

// Full detail keeps the shapes as they always were; a level down halves the segments, the lowest keeps
// eight round the axis so a far sphere still reads as round rather than as a hexagon.
constexpr PrimitiveGeometry::Tessellation kLevels[kMeshDetailLevels] = {{24, 12}, {12, 6}, {8, 4}};

void addQuad(PrimitiveGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    for (const glm::vec3& p : {a, b, c, d})
        g.vertices.push_back({p, n});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        g.indices.push_back(base + i);
}

void box(PrimitiveGeometry& g) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.f, 1.f}) {
            glm::vec3 n(0.f), u(0.f), v(0.f);
            n[axis] = s;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            addQuad(g, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

// A surface of revolution about Y: rings from the bottom pole up, each ring a radius and a height. A ring
// of no radius (a pole, a cap's centre) is one vertex joined to its neighbour ring as a fan: no vertices
// shaded in the same place, no triangles of no area.
void lathe(PrimitiveGeometry& g, int segments, const std::vector<glm::vec2>& profile,
           const std::vector<glm::vec2>& normals) {
    const auto seg = static_cast<std::uint32_t>(segments);
    auto isPoint = [&](std::size_t r) { return std::abs(profile[r].x) < 1e-5f; };
    std::vector<std::uint32_t> start(profile.size());
    for (std::size_t r = 0; r < profile.size(); ++r) {
        start[r] = static_cast<std::uint32_t>(g.vertices.size());
        if (isPoint(r)) {
            g.vertices.push_back({{0.f, profile[r].y, 0.f}, {0.f, normals[r].y < 0.f ? -1.f : 1.f, 0.f}});
            continue;
        }
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            g.vertices.push_back(
                {{profile[r].x * ca, profile[r].y, profile[r].x * sa},
                 glm::normalize(glm::vec3(normals[r].x * ca, normals[r].y, normals[r].x * sa) +
                                glm::vec3(0.f, 1e-6f, 0.f))});
        }
    }
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        const bool lowPoint = isPoint(r), highPoint = isPoint(r + 1);
        if (lowPoint && highPoint) continue;
        for (std::uint32_t s = 0; s < seg; ++s) {
            // A quad of the two rings, (i0, i2, i1) and (i1, i2, i3); a pole leaves one triangle of it.
            const std::uint32_t i0 = start[r] + (lowPoint ? 0 : s), i1 = start[r] + (lowPoint ? 0 : s + 1);
            const std::uint32_t i2 = start[r + 1] + (highPoint ? 0 : s),
                                i3 = start[r + 1] + (highPoint ? 0 : s + 1);
            if (!lowPoint)
                for (std::uint32_t i : {i0, i2, i1})
                    g.indices.push_back(i);
            if (!highPoint)
                for (std::uint32_t i : {i1, i2, i3})
                    g.indices.push_back(i);
        }
    }
}

// Half a sphere's rings, bottom (-1) or top (+1), about a centre height.
void hemisphere(std::vector<glm::vec2>& p, std::vector<glm::vec2>& n, int rings, float radius, float centre,
                int side) {
    const int half = rings / 2;
    for (int i = 0; i <= half; ++i) {
        const float t = static_cast<float>(side < 0 ? i : half - i) / static_cast<float>(half);  // 0 equator
        const float lat = t * kPi * 0.5f * static_cast<float>(side);
        const glm::vec2 dir(std::cos(lat), std::sin(lat));
        p.push_back({radius * dir.x, centre + radius * dir.y});
        n.push_back(dir);
    }
}

}  // namespace

PrimitiveGeometry::Tessellation PrimitiveGeometry::tessellation(MeshDetail detail) {
    const int level = static_cast<int>(detail);
    return kLevels[level >= 0 && level < kMeshDetailLevels ? level : 0];
}

PrimitiveGeometry PrimitiveGeometry::make(PrimitiveMesh mesh, MeshDetail detail) {
    const auto [segments, rings] = tessellation(detail);
    PrimitiveGeometry g;
    std::vector<glm::vec2> p, n;
    switch (mesh) {
        case PrimitiveMesh::Box:
            box(g);
            break;
        case PrimitiveMesh::Sphere:
            for (int i = 0; i <= rings; ++i) {
                const float lat = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(rings);
                p.push_back({0.5f * std::cos(lat), 0.5f * std::sin(lat)});
                n.push_back({std::cos(lat), std::sin(lat)});
            }
            lathe(g, segments, p, n);
            break;
        case PrimitiveMesh::Capsule: {
            std::vector<glm::vec2> p2, n2;
            hemisphere(p, n, rings, 0.5f, -0.5f, -1);
            // hemisphere(-1) runs pole to equator; the top runs equator to pole.
            std::vector<glm::vec2> bottomP(p.rbegin(), p.rend()), bottomN(n.rbegin(), n.rend());
            hemisphere(p2, n2, rings, 0.5f, 0.5f, 1);
            std::vector<glm::vec2> topP(p2.rbegin(), p2.rend()), topN(n2.rbegin(), n2.rend());
            bottomP.insert(bottomP.end(), topP.begin(), topP.end());
            bottomN.insert(bottomN.end(), topN.begin(), topN.end());
            lathe(g, segments, bottomP, bottomN);
            break;
        }
        case PrimitiveMesh::Cylinder:
            lathe(g, segments, {{0.f, -1.f}, {0.5f, -1.f}}, {{0.f, -1.f}, {0.f, -1.f}});
            lathe(g, segments, {{0.5f, -1.f}, {0.5f, 1.f}}, {{1.f, 0.f}, {1.f, 0.f}});
            lathe(g, segments, {{0.5f, 1.f}, {0.f, 1.f}}, {{0.f, 1.f}, {0.f, 1.f}});
            break;
        case PrimitiveMesh::Plane:
            addQuad(g, {-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, {-5.f, 0.f, 5.f},
                    {0.f, 1.f, 0.f});
            break;
    }
    return g;
}

}  // namespace bc
