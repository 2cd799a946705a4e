#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/CameraClearFlags.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderCallbackList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class CameraRegistry;
class World;

// A view into the world. The camera looks along its object's +Z (left-handed world, +Y up); its
// transform's scale is ignored.
//
// Clip-space convention: the renderer is OpenGL, which is right-handed with the eye looking down -Z. The
// conversion happens here and nowhere else: view() maps world space to OpenGL eye space (the left-handed
// camera frame with z negated), and projection() is OpenGL's (depth -1 at the near plane, +1 at the far
// one). So `projection(aspect) * view() * vec4(p, 1)` is the OpenGL clip position of world point p.
// The z flip is a mirror: triangles wound clockwise as seen in the world arrive counter-clockwise, which
// is OpenGL's default front face.
//
// Screen points are pixels with the origin at the bottom left; viewport points are 0-1 over the screen.
class Camera final : public Behaviour {
    BC_COMPONENT(Camera, Behaviour)
  public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;     // draw order: lower first
    int cullingMask = -1;  // a bit per layer; -1 (all bits) draws every layer
    Color clearColor{0.19f, 0.30f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    std::string targetTexture;  // non-empty: draws into the texture of that name ("MinimapTexture")
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view's height, metres
    ImageEffect imageEffect;       // a full-screen pass over the finished image

    bool drawsLayer(int layer) const {
        return (static_cast<std::uint32_t>(cullingMask) >> (static_cast<unsigned>(layer) & 31u)) & 1u;
    }
    bool rendersToTexture() const { return !targetTexture.empty(); }
    // Switches the image effect to another material, keeping its parameters; "" switches it off. Event
    // lists call it as "SetImageEffect" to bring a look in ("Clay") or take it away.
    void setImageEffect(std::string material) { imageEffect.material = std::move(material); }

    // ---- math (world conventions in, OpenGL conventions out) ----
    glm::mat4 projection(float aspect) const;
    glm::mat4 view() const;
    glm::mat4 viewProjection(float aspect) const { return projection(aspect) * view(); }
    // x, y in 0-1 over the screen (bottom left 0, 0); z the distance in front of the camera along its
    // forward, negative behind it (where x and y mean nothing).
    glm::vec3 worldToViewportPoint(const glm::vec3& world, float aspect) const;
    // The same in pixels.
    glm::vec3 worldToScreenPoint(const glm::vec3& world, float screenWidth, float screenHeight) const;
    // True when the point is in front of the camera, between the clip planes and inside the screen.
    bool isInView(const glm::vec3& world, float aspect) const;
    // From the near plane through a pixel; the screen's centre gives the camera's forward.
    Ray screenPointToRay(float x, float y, float screenWidth, float screenHeight) const;
    Ray viewportPointToRay(float x, float y, float aspect) const;

    // ---- the cameras of a world ----
    // The first enabled camera on an active object tagged "MainCamera", or null. Cheap: a walk over the
    // enabled cameras (usually one or two), with the tag looked up once per world.
    static Camera* main(World& world);
    // Every enabled camera on an active object, by depth (ties: the order they were enabled). The filling
    // form reuses the caller's vector, so a renderer that keeps one allocates nothing per frame.
    static void allCameras(World& world, std::vector<Camera*>& out);
    static std::vector<Camera*> allCameras(World& world);

    // ---- hooks for effects, run by the renderer around this camera's drawing ----
    RenderCallbackList& beforeRender() { return live_.before; }
    RenderCallbackList& afterRender() { return live_.after; }
    void runBeforeRender() { live_.before.run(*this, "before-render callback"); }
    void runAfterRender() { live_.after.run(*this, "after-render callback"); }

    void onEnable() override;
    void onDisable() override;

  private:
    // Run-time links, not designer values: a copy starts with none (callbacks capture the original).
    struct Live {
        RenderCallbackList before, after;
        std::shared_ptr<CameraRegistry> registry;
    };
    FreshOnCopy<Live> live_;
};

}  // namespace bc
