#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// One animated item of the main menu: toggles the open/close tween on its own object, at once or
// `delay` seconds after a request.
class PlayUIAnim : public Behaviour {
    BC_COMPONENT(PlayUIAnim, Behaviour)
  public:
    float delay = 0.f;
    bool isPlayOnStart = false;

    void onStart() override;
    void PlayAnim();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
