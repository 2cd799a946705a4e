#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace bc {

class SceneLook;

// Which point and spot lights shine on what, for forward shading. Each frame the scene's enabled point and
// spot lights are taken, at most kMaxFrameLights of them (those nearest the eye when there are more); then
// each object gets the few of those that light it most (`budget`, the scene's lights per object): the
// nearest and strongest whose reach touches its bounding sphere. Reuses its arrays: nothing allocated per
// frame once they have grown. On a surface every light reaches (a long street), those nearer the eye count
// for more: a light's strength is weighed by 1 / (1 + (its distance to the eye / its range)²).
class LightPicker {
  public:
    static constexpr int kMaxFrameLights = 32;
    static constexpr int kMaxPerObject = 8;

    // One light as the shaders read it.
    struct FrameLight {
        glm::vec3 position{0.f};
        float range = 0.f;
        glm::vec3 color{0.f};  // colour times intensity
        float strength = 0.f;  // the intensity, weighed by how near the eye the light is, for ranking
        glm::vec3 direction{0.f, 0.f, 1.f};
        float cosHalfAngle = -2.f;  // a spot's cone; -2 for a point light
    };
    // Indices into lights(), -1 for none; the used ones come first, strongest first.
    using Picks = std::array<float, kMaxPerObject>;

    // The frame's lights from the look, the nearest `eye` first when there are too many.
    void beginFrame(const SceneLook& look, const glm::vec3& eye);
    const std::vector<FrameLight>& lights() const { return lights_; }
    // The up to `budget` lights that light a sphere of `radius` round `center` most.
    Picks pick(const glm::vec3& center, float radius, int budget) const;
    // How much of a light reaches `distance` metres from it: 1 at the light, 0 at and past its range.
    static float falloff(float distance, float range);

  private:
    struct Candidate {
        float key;
        int index;
    };
    std::vector<FrameLight> lights_;
    std::vector<Candidate> byDistance_;
    std::vector<FrameLight> all_;
};

}  // namespace bc
