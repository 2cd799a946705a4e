#pragma once

#include <string>

#include "platform/input/KeyCode.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class TypeRegistry;

// Runs its designer event list once, `after` seconds of game time into the scene, and again whenever
// its key goes down (the device's back key, Escape, by default).
class DemoSwitch : public Behaviour {
    BC_COMPONENT(DemoSwitch, Behaviour)
  public:
    float after = 3.5f;
    std::string key = "Escape";
    EventList onSwitch;
    int switches = 0;

    void onStart() override;
    void onUpdate() override;
    void Switch();

    static void reflect(TypeRegistry& r);

  private:
    KeyCode code_ = KeyCode::None;  // `key`, looked up once
};

}  // namespace bc
