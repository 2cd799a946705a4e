#pragma once
#include <array>
#include <span>

#include <glm/glm.hpp>

namespace bc {

// Where the sun's shadow maps look: the camera's view cut into cascades along its depth, each covered by
// an orthographic box seen from the light. A box holds a bounding sphere of its slice of the view (so it
// neither swims nor changes size as the camera turns, and its texels snap to a fixed grid), reaching back
// toward the light past every caster whose shadow can fall into the slice. Pure maths, no GL.
class ShadowFit {
  public:
    static constexpr int kMaxCascades = 3;
    struct Sphere {
        glm::vec3 center;
        float radius;
    };
    struct Cascade {
        glm::mat4 viewProj{1.f};  // world to the light's clip space (depth -1..1)
        float farDistance = 0.f;  // where along the camera's forward this cascade ends
        float texelMetres = 0.f;  // the width of one of its map's texels on the ground
    };
    struct View {  // the camera as the fit needs it
        glm::mat4 cameraToWorld{1.f};  // the camera's own frame: +Z forward, +Y up
        float verticalFov = 60.f;      // degrees
        float aspect = 1.f;
        float nearPlane = 0.3f;
        float shadowDistance = 60.f;  // no shadows beyond this (or the camera's far plane, if nearer)
    };

    // One cascade up to 20 m of view, two up to 80 m, else three; each split takes a blend of even and
    // logarithmic steps, so the near cascade's texels are small.
    static int cascadeCount(float distance);
    static std::array<float, kMaxCascades> splits(float nearPlane, float distance, int count);

    // Cascade `count` boxes for a light travelling along `lightDir`, on maps of `mapSize` texels.
    static int fit(const View& view, const glm::vec3& lightDir, std::span<const Sphere> casters, int mapSize,
                   std::array<Cascade, kMaxCascades>& out);
    // Whether any of this sphere falls inside the cascade's box across the light (its shadow can land in
    // it); one that does not need not be drawn into that cascade's map.
    static bool reaches(const Cascade& cascade, const Sphere& sphere);
    // The radius of the sphere round the slice [from, to] of the view.
    static float sliceRadius(const View& view, float from, float to);
    // One slice [from, to] along the view.
    static glm::mat4 fitSlice(const View& view, float from, float to, const glm::vec3& lightDir,
                              std::span<const Sphere> casters, int mapSize);
};

}  // namespace bc
