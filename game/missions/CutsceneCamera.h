#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class TypeRegistry;

// Moves a cutscene's camera over the shot: a dolly from `from` to `to` (positions under its parent), or an
// orbit round `subject` from `startAngle` to `endAngle` (degrees about +Y, 0 looking along +Z) at `radius`
// and `height` (0: on the +Z side of it); both eased, over `duration` seconds of game time from each enable,
// so every shot starts where it was framed. It looks at `subject` (plus `lookOffset`) when one is set. The
// cut itself is the shot's cutscene object switching on.
class CutsceneCamera : public Behaviour {
    BC_COMPONENT(CutsceneCamera, Behaviour)
  public:
    enum class Move { Hold = 0, Dolly = 1, Orbit = 2 };

    Move move = Move::Dolly;
    float duration = 7.f;
    glm::vec3 from{0.f, 2.f, -6.f};
    glm::vec3 to{0.f, 2.f, -3.f};
    Handle<GameObject> subject;
    glm::vec3 lookOffset{0.f, 1.2f, 0.f};
    float radius = 6.f;
    float height = 2.f;
    float startAngle = 0.f;
    float endAngle = 45.f;

    void onEnable() override;
    void onLateUpdate() override;

    // How far through the shot it is, 0 to 1.
    float progress() const { return duration > 0.f ? glm::clamp(elapsed_ / duration, 0.f, 1.f) : 1.f; }

    static void reflect(TypeRegistry& r);

  private:
    void place();
    float elapsed_ = 0.f;
};

}  // namespace bc
