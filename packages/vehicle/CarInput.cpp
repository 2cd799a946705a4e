/*
 * Turns device axes into the four driver values each frame, and passes the talk zone the car
 * touches to the level manager. Axis ids are looked up once per input service and kept in
 * `links_`. The trigger callbacks work apart from the frame update: they find the zone on the
 * other object and write straight into the manager's own field.
 */
#include "packages/vehicle/CarInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void CarInput::reflect(TypeRegistry& r) {
    r.add<CarInput>()
        .field<&CarInput::readDevices>("readDevices")
        .field<&CarInput::levelManager>("levelManager")
        .field<&CarInput::handbrakeKey>("handbrakeKey")
        .field<&CarInput::throttle>("throttle")
        .field<&CarInput::brake>("brake")
        .field<&CarInput::steer>("steer")
        .field<&CarInput::handbrake>("handbrake")
        .op<&CarInput::SetHandbrake>("SetHandbrake");
}

void CarInput::bind(Input& input) {
    links_.input = &input;
    links_.vertical = input.axisId("Vertical");
    links_.horizontal = input.axisId("Horizontal");
    // The triggers rest at 0 and pull to 1; a small dead zone keeps a worn trigger from creeping.
    auto trigger = [&](const char* name, GamepadAxis axis) {
        const int id = input.axisId(name);
        if (id >= 0) return id;
        AxisSettings s;
        s.name = name;
        s.stick = axis;
        s.deadZone = 0.05f;
        return input.declareAxis(s);
    };
    links_.throttleAxis = trigger(kThrottleAxis, GamepadAxis::RightTrigger);
    links_.brakeAxis = trigger(kBrakeAxis, GamepadAxis::LeftTrigger);
}

void CarInput::onUpdate() {
    if (!readDevices) return;
    Input* input = world().service<Input>();
    if (!input) return;
    // Ids belong to the service that gave them, so a different Input instance forces a new lookup.
    if (links_.input != input) bind(*input);
    const float v = input->getAxis(links_.vertical);
    // The stronger of the two devices wins and the clamp drops the wrong sign: vertical -0.6 with
    // the right trigger at 0.2 gives throttle 0.2 and brake 0.6.
    throttle = std::clamp(std::max(v, input->getAxis(links_.throttleAxis)), 0.f, 1.f);
    brake = std::clamp(std::max(-v, input->getAxis(links_.brakeAxis)), 0.f, 1.f);
    steer = std::clamp(input->getAxis(links_.horizontal), -1.f, 1.f);
    handbrake = handbrakeKey != KeyCode::None && input->getKey(handbrakeKey);
}

void CarInput::onDisable() {
    // A parked car lets go of every pedal, so that it never drives off with the last frame's request.
    if (!readDevices) return;
    throttle = brake = steer = 0.f;
    handbrake = false;
}

}  // namespace bc

namespace bc {

// Takes the component whose `PointUI` is set, and yields null when there is none or it is not a
// behaviour.
Component* CarInput::talkZone(const GameObject& o) {
    Component* c = links_.zone.find(o, [](const ComponentProbe::Match& m) { return m.isSet(0); }).component();
    return c && c->type().isBehaviour ? c : nullptr;
}

// Points into the manager's component, so assigning through the result changes the manager itself;
// null when no object has that name.
HandleBase* CarInput::reportedZone() {
    const GameObject* manager = world().find(levelManager);
    return manager ? links_.manager.find(*manager).reference(0) : nullptr;
}

void CarInput::onTriggerEnter(Collider& other) {
    if (Component* zone = talkZone(other.gameObject()))
        if (HandleBase* report = reportedZone()) *report = HandleBase(zone);
}

void CarInput::onTriggerExit(Collider& other) {
    if (talkZone(other.gameObject()))
        if (HandleBase* report = reportedZone()) report->reset();
}

}  // namespace bc
