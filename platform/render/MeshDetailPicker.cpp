#include "platform/render/MeshDetailPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace bc {

MeshDetailPicker::MeshDetailPicker(const Camera& camera, int width, int height)
    : near_(std::max(camera.nearClipPlane, 1e-4f)), orthographic_(camera.orthographic) {
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    const glm::mat4 view = camera.view();
    // OpenGL eye space looks down -z: the depth in front of the camera is minus eye z.
    depthRow_ = -glm::vec4(view[0][2], view[1][2], view[2][2], view[3][2]);
    // The projection's y scale maps one metre (at unit depth) to half the viewport's height.
    pixelsPerMetre_ = camera.projection(w / h)[1][1] * 0.5f * h;
}

float MeshDetailPicker::curveRadius(PrimitiveMesh mesh, const glm::mat4& model) {
    if (!hasDetailLevels(mesh)) return 0.f;
    const float x = glm::dot(glm::vec3(model[0]), glm::vec3(model[0]));
    const float z = glm::dot(glm::vec3(model[2]), glm::vec3(model[2]));
    float across = std::max(x, z);
    if (mesh == PrimitiveMesh::Sphere)
        across = std::max(across, glm::dot(glm::vec3(model[1]), glm::vec3(model[1])));
    return 0.5f * std::sqrt(across);  // the unit shapes are half a metre in radius
}

float MeshDetailPicker::pixels(const glm::vec3& centre, float radius) const {
    if (orthographic_) return radius * pixelsPerMetre_;
    const float depth = std::max(glm::dot(depthRow_, glm::vec4(centre, 1.f)), near_);
    return radius * pixelsPerMetre_ / depth;
}

MeshDetail MeshDetailPicker::forPixels(float pixels) {
    return pixels < kLowBelow      ? MeshDetail::Low
           : pixels < kMediumBelow ? MeshDetail::Medium
                                   : MeshDetail::Full;
}

MeshDetail MeshDetailPicker::pick(const glm::vec3& centre, float radius) const {
    if (radius <= 0.f) return MeshDetail::Full;  // nothing round to coarsen
    return forPixels(pixels(centre, radius));
}

}  // namespace bc
