#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class TypeRegistry;

// Runs its designer event list once, `after` seconds of game time into the scene.
class DemoSwitch : public Behaviour {
    BC_COMPONENT(DemoSwitch, Behaviour)
  public:
    float after = 3.5f;
    EventList onSwitch;
    int switches = 0;

    void onStart() override;
    void Switch();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
