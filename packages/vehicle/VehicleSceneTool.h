#pragma once
#include "platform/input/KeyCode.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// The vehicle package's scene tool: the scene's time keeper. Every frame it sets game time back to normal
// speed, or to its slow-motion speed while its slow-motion key has toggled that on. While a hold is on
// game time (a pause, a panel, a full-screen ad) it leaves the time scale alone, so a pause keeps the game
// stopped until its resume instead of for a single frame.
class VehicleSceneTool : public Behaviour {
    BC_COMPONENT(VehicleSceneTool, Behaviour)
  public:
    KeyCode slowMotionKey = KeyCode::None;
    float slowMotionTimeScale = 0.2f;
    bool slowMotion = false;  // toggled by the key

    void onUpdate() override;
    void ToggleSlowMotion() { slowMotion = !slowMotion; }

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
