/*
 * Flips a slow-motion flag on a key press and, each frame, gives the world's clock either the
 * slow-motion time scale or 1, except while the clock is held.
 */
#include "packages/vehicle/VehicleSceneTool.h"

#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc {

void VehicleSceneTool::reflect(TypeRegistry& r) {
    r.add<VehicleSceneTool>()
        .field<&VehicleSceneTool::slowMotionKey>("slowMotionKey")
        .field<&VehicleSceneTool::slowMotionTimeScale>("slowMotionTimeScale")
        .field<&VehicleSceneTool::slowMotion>("slowMotion")
        .op<&VehicleSceneTool::ToggleSlowMotion>("ToggleSlowMotion");
}

void VehicleSceneTool::onUpdate() {
    if (slowMotionKey != KeyCode::None)
        if (const Input* input = world().service<Input>(); input && input->getKeyDown(slowMotionKey))
            slowMotion = !slowMotion;
    Time& t = world().time();
    // The key is read above, so a press during a hold still flips the flag, which counts once the
    // hold ends.
    if (t.held()) return;
    t.setTimeScale(slowMotion ? slowMotionTimeScale : 1.f);
}

}  // namespace bc
