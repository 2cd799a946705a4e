#pragma once

#include <glm/glm.hpp>

#include "platform/render/MeshDetail.h"

namespace bc {

class Camera;

// Chooses a shape's detail level for one camera from the size of its curves on screen: the radius of its
// round part in pixels. Below kLowBelow pixels a coarse ring is as round as a fine one once rasterised;
// below kMediumBelow a medium one is. Made per camera per frame; picking is a dot product and a divide.
class MeshDetailPicker {
  public:
    static constexpr float kLowBelow = 4.f;      // pixels of radius
    static constexpr float kMediumBelow = 16.f;  // pixels of radius
    // A figure's limbs are long and thin: their ends hide the facets, so they count at half their width.
    static constexpr float kLimbScale = 0.5f;

    // The camera seeing a viewport of `width` × `height` pixels.
    MeshDetailPicker(const Camera& camera, int width, int height);

    // The radius in metres of the round part of a unit shape placed by `model` (the sphere's largest
    // axis; the capsule's and cylinder's across their length); 0 for shapes without levels.
    static float curveRadius(PrimitiveMesh mesh, const glm::mat4& model);

    // The radius's size in pixels at a world point, and the level for it. A point on or behind the near
    // plane counts as on it (full detail when it is near enough to matter). A radius of 0 (a shape
    // without levels) picks Full.
    float pixels(const glm::vec3& centre, float radius) const;
    MeshDetail pick(const glm::vec3& centre, float radius) const;
    static MeshDetail forPixels(float pixels);

  private:
    glm::vec4 depthRow_;    // view-space depth along the camera's forward, as a row of the view matrix
    float pixelsPerMetre_;  // at one metre of depth (perspective) or anywhere (orthographic)
    float near_;
    bool orthographic_;
};

}  // namespace bc
