#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace bc {

int ShadowFit::cascadeCount(float distance) {
    return distance <= 20.f ? 1 : distance <= 80.f ? 2 : 3;
}

std::array<float, ShadowFit::kMaxCascades> ShadowFit::splits(float nearPlane, float distance, int count) {
    std::array<float, kMaxCascades> out{};
    count = std::clamp(count, 1, kMaxCascades);
    const float n = std::max(nearPlane, 0.01f), f = std::max(distance, n + 0.01f);
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float even = n + (f - n) * t, logarithmic = n * std::pow(f / n, t);
        out[static_cast<std::size_t>(i - 1)] = 0.6f * logarithmic + 0.4f * even;
    }
    out[static_cast<std::size_t>(count - 1)] = f;
    return out;
}

bool ShadowFit::reaches(const Cascade& cascade, const Sphere& sphere) {
    const glm::mat4& m = cascade.viewProj;
    const glm::vec4 clip = m * glm::vec4(sphere.center, 1.f);
    for (int axis = 0; axis < 2; ++axis) {  // across the light; along it the box reaches every caster
        const float scale = glm::length(glm::vec3(m[0][axis], m[1][axis], m[2][axis]));
        if (std::abs(clip[axis]) > clip.w + sphere.radius * scale) return false;
    }
    return true;
}

int ShadowFit::fit(const View& view, const glm::vec3& lightDir, std::span<const Sphere> casters, int mapSize,
                   std::array<Cascade, kMaxCascades>& out) {
    const int count = cascadeCount(view.shadowDistance);
    const auto ends = splits(view.nearPlane, view.shadowDistance, count);
    float from = view.nearPlane;
    for (int i = 0; i < count; ++i) {
        const float to = ends[static_cast<std::size_t>(i)];
        out[static_cast<std::size_t>(i)] = {fitSlice(view, from, to, lightDir, casters, mapSize), to,
                                            2.f * sliceRadius(view, from, to) / static_cast<float>(std::max(mapSize, 1))};
        from = to;
    }
    return count;
}

// The slice's bounding sphere, found in the camera's frame: its centre lies on the forward axis where the
// nearest and farthest corners are equally far (or at the far end, for a wide view).
static float sliceCentre(const ShadowFit::View& view, float from, float to, float& k2) {
    const float tanY = std::tan(glm::radians(view.verticalFov) * 0.5f), tanX = tanY * view.aspect;
    k2 = tanX * tanX + tanY * tanY;  // a corner's squared off-axis reach per metre of depth
    return std::min(0.5f * (from + to) * (1.f + k2), to);
}

float ShadowFit::sliceRadius(const View& view, float from, float to) {
    float k2 = 0.f;
    const float z = sliceCentre(view, from, to, k2);
    return std::sqrt(std::max((to - z) * (to - z) + to * to * k2, (z - from) * (z - from) + from * from * k2));
}

glm::mat4 ShadowFit::fitSlice(const View& view, float from, float to, const glm::vec3& lightDir,
                              std::span<const Sphere> casters, int mapSize) {
    float k2 = 0.f;
    const float z = sliceCentre(view, from, to, k2);
    const float radius = sliceRadius(view, from, to);
    const glm::vec3 center = glm::vec3(view.cameraToWorld * glm::vec4(0.f, 0.f, z, 1.f));

    const glm::vec3 dir = glm::normalize(lightDir);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
    glm::mat4 lightView = glm::lookAt(glm::vec3(0.f), dir, up);  // the light's own frame, at the origin
    // Texel snapping: the box's centre moves in whole texels of the light's plane.
    const float texel = 2.f * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 c = glm::vec3(lightView * glm::vec4(center, 1.f));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Depth: the slice itself, stretched toward the light to every caster over the box.
    float nearZ = c.z + radius, farZ = c.z - radius;  // light view space looks down -Z
    for (const Sphere& s : casters) {
        const glm::vec3 p = glm::vec3(lightView * glm::vec4(s.center, 1.f));
        if (std::abs(p.x - c.x) > radius + s.radius || std::abs(p.y - c.y) > radius + s.radius) continue;
        nearZ = std::max(nearZ, p.z + s.radius);
        farZ = std::min(farZ, p.z - s.radius);
    }
    const glm::mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -nearZ - 0.5f,
                                      -farZ + 0.5f);
    return proj * lightView;
}

}  // namespace bc
