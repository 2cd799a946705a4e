/*
 * Turns a camera's fields and transform into matrices, projected points and rays, and keeps the
 * list of enabled cameras up to date. The projection math takes its numbers from frustumOf, which
 * repairs unusable field values, so matrices, points and rays agree with each other. The
 * screen-pixel methods and isInView build on the viewport ones. onEnable joins the world's
 * CameraRegistry and onDisable leaves it, while main and allCameras only look the registry up and
 * never create it.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/CameraRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Designer values that would make the math blow up are read as the nearest usable ones.
float usableAspect(float aspect) {
    // NaN, infinite, zero and negative aspects all become 1.
    return std::isfinite(aspect) && aspect > 1e-6f ? aspect : 1.f;
}

struct Frustum {
    float tanHalfFov;
    float nearPlane;
    float farPlane;
    float halfHeight;  // orthographic
};

Frustum frustumOf(const Camera& c) {
    Frustum f{};
    // 0 becomes 0.01 and 200 becomes 179. NaN is tested separately because clamp would let it
    // through.
    const float fov = std::isfinite(c.fieldOfView) ? std::clamp(c.fieldOfView, 0.01f, 179.f) : 60.f;
    f.tanHalfFov = std::tan(glm::radians(fov) * 0.5f);
    f.nearPlane = std::isfinite(c.nearClipPlane) ? c.nearClipPlane : 0.3f;
    // A perspective near plane must be above zero; an orthographic one may be zero or negative.
    if (!c.orthographic) f.nearPlane = std::max(f.nearPlane, 1e-4f);
    f.farPlane = std::isfinite(c.farClipPlane) ? c.farClipPlane : 1000.f;
    // Runs after the near plane is settled so the depth range is not empty: near 10 with far 5
    // gives far 10.001.
    f.farPlane = std::max(f.farPlane, f.nearPlane + 1e-3f);
    // A negative size counts by its magnitude, so -5 acts as 5.
    f.halfHeight = std::isfinite(c.orthographicSize) && std::abs(c.orthographicSize) > 1e-6f
                       ? std::abs(c.orthographicSize)
                       : 1e-6f;
    return f;
}

}  // namespace

glm::mat4 Camera::projection(float aspect) const {
    const Frustum f = frustumOf(*this);
    aspect = usableAspect(aspect);
    if (orthographic) {
        const float h = f.halfHeight, w = h * aspect;
        return glm::orthoRH_NO(-w, w, -h, h, f.nearPlane, f.farPlane);
    }
    return glm::perspectiveRH_NO(2.f * std::atan(f.tanHalfFov), aspect, f.nearPlane, f.farPlane);
}

glm::mat4 Camera::view() const {
    const Transform& t = transform();
    // The inverse of the camera's placement: move by minus the position first, then undo the
    // rotation. The conjugate is the inverse only for a unit quaternion.
    const glm::mat4 worldToCamera =
        glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.f), -t.position());
    // The left-handed camera frame looks down +Z; OpenGL's eye looks down -Z.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * worldToCamera;
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world, float aspect) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::conjugate(t.rotation()) * (world - t.position());
    const Frustum f = frustumOf(*this);
    aspect = usableAspect(aspect);
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {local.x / (f.halfHeight * aspect), local.y / f.halfHeight};
    } else {
        // A point in the camera's own plane has no image; push it off the screen rather than divide by 0.
        const float z = std::abs(local.z) > 1e-6f ? local.z : std::copysign(1e-6f, local.z);
        // With a 60 degree view and aspect 1, the local point (0, 1, 2) gives y = 1 / (2 * 0.577)
        // = 0.866, which is returned as about 0.933.
        ndc = {local.x / (z * f.tanHalfFov * aspect), local.y / (z * f.tanHalfFov)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, float screenWidth, float screenHeight) const {
    const bool sized = screenWidth > 0.f && screenHeight > 0.f;
    const glm::vec3 v = worldToViewportPoint(world, sized ? screenWidth / screenHeight : 1.f);
    return {v.x * screenWidth, v.y * screenHeight, v.z};
}

bool Camera::isInView(const glm::vec3& world, float aspect) const {
    const glm::vec3 v = worldToViewportPoint(world, aspect);
    const Frustum f = frustumOf(*this);
    // The depth test also rejects points behind a perspective camera, whose mirrored x and y can
    // still land within 0-1.
    return v.z >= f.nearPlane && v.z <= f.farPlane && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
}

Ray Camera::screenPointToRay(float x, float y, float screenWidth, float screenHeight) const {
    // Written as a negation so that a NaN size also falls back to the ray through the centre.
    if (!(screenWidth > 0.f && screenHeight > 0.f)) return viewportPointToRay(0.5f, 0.5f, 1.f);
    return viewportPointToRay(x / screenWidth, y / screenHeight, screenWidth / screenHeight);
}

Ray Camera::viewportPointToRay(float x, float y, float aspect) const {
    const Transform& t = transform();
    const glm::quat rot = t.rotation();
    const Frustum f = frustumOf(*this);
    aspect = usableAspect(aspect);
    const glm::vec2 ndc{x * 2.f - 1.f, y * 2.f - 1.f};
    Ray ray;
    if (orthographic) {
        // Orthographic rays are parallel: the viewport point moves the origin and leaves the
        // direction alone.
        const glm::vec3 local{ndc.x * f.halfHeight * aspect, ndc.y * f.halfHeight, f.nearPlane};
        ray.origin = t.position() + rot * local;
        ray.direction = glm::normalize(rot * glm::vec3(0.f, 0.f, 1.f));
    } else {
        // The inverse of worldToViewportPoint at depth 1. Multiplying by the near distance puts
        // the origin on the near plane, so this vector must stay unnormalized until the direction
        // is taken.
        const glm::vec3 throughNear{ndc.x * f.tanHalfFov * aspect, ndc.y * f.tanHalfFov, 1.f};
        ray.origin = t.position() + rot * (throughNear * f.nearPlane);
        ray.direction = glm::normalize(rot * throughNear);
    }
    return ray;
}

Camera* Camera::main(World& world) {
    const CameraRegistry* r = world.service<CameraRegistry>();
    return r ? r->main() : nullptr;
}

void Camera::allCameras(World& world, std::vector<Camera*>& out) {
    // Cleared first so that a world without a registry yields an empty list, not the caller's old
    // pointers.
    out.clear();
    if (const CameraRegistry* r = world.service<CameraRegistry>()) r->byDepth(out);
}

std::vector<Camera*> Camera::allCameras(World& world) {
    std::vector<Camera*> out;
    allCameras(world, out);
    return out;
}

void Camera::onEnable() {
    // This shared pointer helps keep the registry alive for as long as the camera is enabled.
    live_.registry = CameraRegistry::acquire(world());
    live_.registry->add(*this);
}

void Camera::onDisable() {
    if (!live_.registry) return;
    // Remove before reset: dropping the last reference destroys the registry.
    live_.registry->remove(*this);
    live_.registry.reset();
}

}  // namespace bc
