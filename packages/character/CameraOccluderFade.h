#pragma once
#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class GameObject;
class MeshRenderer;
class TypeRegistry;

// On the third-person camera: what stands between it and its target's body (lines from the camera to points
// `sightHeights` above the target's feet) fades to `fadedAlpha`, and comes back when it no longer hides the
// target; both ways at `fadeSpeed` alpha per second of real time. The target is the ThirdPersonCamera's on
// the same object unless one is given. A faded shape keeps its own colour, drawn see-through; switched off,
// every faded shape is given back at once.
class CameraOccluderFade final : public Behaviour {
    BC_COMPONENT(CameraOccluderFade, Behaviour)
  public:
    static constexpr int kMaxHitsPerLine = 4;

    Handle<GameObject> target;
    float fadedAlpha = 0.3f;
    float fadeSpeed = 5.f;
    int occluderMask = LayerMask::kEverything;
    std::vector<float> sightHeights{0.3f, 1.0f, 1.6f};

    // The alpha a shape is drawn at now because it hides the target (1: not faded).
    float fadeOf(const MeshRenderer& shape) const;

    void onLateUpdate() override;
    void onDisable() override;
    static void reflect(TypeRegistry& r);

  private:
    struct Faded {
        Handle<MeshRenderer> shape;
        bool ownOverride;
        Color own;
        float alpha;
        bool hiding;
    };
    GameObject* targetObject() const;
    void markHiding(const glm::vec3& from, const glm::vec3& to, const GameObject& body);
    void mark(MeshRenderer& shape);
    void fade(float dt);
    static void show(Faded& f);

    std::vector<Faded> faded_;  // reused: no allocation once it has grown
};

}  // namespace bc
