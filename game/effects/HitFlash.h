#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class CharacterFigure;
class TypeRegistry;

// A character struck: its figures show `color` at once and ease back to their own colours over `duration`
// seconds of game time. Added by the combat feedback to the one struck (a second hit starts it again), it
// stays on the object, idle, between hits.
class HitFlash final : public Behaviour {
    BC_COMPONENT(HitFlash, Behaviour)
  public:
    Color color{1.f, 0.92f, 0.85f, 1.f};
    float duration = 0.15f;

    void Flash();
    // 1 at the hit, 0 once eased back.
    float strength() const { return left_ > 0.f && duration > 0.f ? left_ / duration : 0.f; }

    void onUpdate() override;
    void onDisable() override;
    static void reflect(TypeRegistry& r);

  private:
    struct Part {
        Handle<CharacterFigure> figure;
        Color own;
    };
    void show(float t);
    std::vector<Part> parts_;  // found on the first flash
    float left_ = 0.f;
};

}  // namespace bc
