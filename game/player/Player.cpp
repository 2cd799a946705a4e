/*
 * Turns and moves its object from two input axes, scaling both by frame time so speed does not
 * hang on frame rate.
 */
#include "game/player/Player.h"

#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void Player::reflect(TypeRegistry& r) {
    r.add<Player>()
        .field<&Player::movementSpeed>("movementSpeed")
        .field<&Player::turningSpeed>("turningSpeed");
}

void Player::onUpdate() {
    const Input* input = world().service<Input>();
    if (!input) return;
    // The ids came from one input service, so another service needs a fresh lookup first.
    if (input != axes_.input) {
        axes_.input = input;
        axes_.horizontal = input->axisId("Horizontal");
        axes_.vertical = input->axisId("Vertical");
    }
    const float dt = time().deltaTime();
    Transform& t = transform();
    // Full axis at 60 degrees per second turns 1.2 degrees in a 0.02 s frame.
    t.rotate(glm::vec3(0.f, 1.f, 0.f), input->getAxis(axes_.horizontal) * turningSpeed * dt);
    t.translate(glm::vec3(0.f, 0.f, input->getAxis(axes_.vertical) * movementSpeed * dt));
}

}  // namespace bc
