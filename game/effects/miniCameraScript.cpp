#include "game/effects/miniCameraScript.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Transform.h"

namespace bc {

void miniCameraScript::reflect(TypeRegistry& r) {
    r.add<miniCameraScript>()
        .field<&miniCameraScript::MiniMapTarget>("MiniMapTarget")
        .field<&miniCameraScript::_transform>("_transform")
        .field<&miniCameraScript::turnWithTarget>("turnWithTarget");
}

void miniCameraScript::onCreate() {
    _transform = Handle<Transform>(&transform());
    links_.northUp = transform().rotation();
}

void miniCameraScript::onLateUpdate() {
    Transform* self = _transform.get();
    const Transform* target = MiniMapTarget.get();
    if (!self || !target) return;
    const glm::vec3 at = target->position();
    self->setPosition({at.x, self->position().y, at.z});
    if (!turnWithTarget) return;
    // The heading from the target's forward, so a target looking nearly straight up or down still turns
    // the map by its yaw (an Euler read-back would not).
    const glm::vec3 f = target->forward();
    if (f.x == 0.f && f.z == 0.f) return;
    const float yaw = std::atan2(f.x, f.z);
    self->setRotation(glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)) * links_.northUp);
}

void miniCameraScript::follow(GameObject* minimap, GameObject* target) {
    if (!minimap || !target) return;
    if (auto* script = minimap->getComponent<miniCameraScript>())
        script->MiniMapTarget = Handle<Transform>(&target->transform());
}

}  // namespace bc
