/*
 * Registers each light with the world's SceneLook while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/render/SceneLook.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

glm::vec3 Light::direction() const {
    return transform().forward();
}

void Light::onEnable() {
    // With no SceneLook service in the world, nothing is registered.
    if (SceneLook* look = world().service<SceneLook>()) look->addLight(*this);
}

void Light::onDisable() {
    if (SceneLook* look = world().service<SceneLook>()) look->removeLight(*this);
}

}  // namespace bc
