/*
 * Places the camera from the elapsed time alone: onEnable resets the clock, onLateUpdate advances
 * it, and both call place, so no position builds up from frame to frame.
 */
#include "game/missions/CutsceneCamera.h"

#include <cmath>

#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

void CutsceneCamera::reflect(TypeRegistry& r) {
    using T = CutsceneCamera;
    r.enumeration<T::Move>("CutsceneCamera.Move", {{"Hold", 0}, {"Dolly", 1}, {"Orbit", 2}});
    r.add<T>()
        .field<&T::move>("move")
        .field<&T::duration>("duration")
        .field<&T::from>("from")
        .field<&T::to>("to")
        .field<&T::subject>("subject")
        .field<&T::lookOffset>("lookOffset")
        .field<&T::radius>("radius")
        .field<&T::height>("height")
        .field<&T::startAngle>("startAngle")
        .field<&T::endAngle>("endAngle");
}

void CutsceneCamera::onEnable() {
    elapsed_ = 0.f;
    // Placed at once, so the shot does not begin from where the last one ended.
    place();
}

void CutsceneCamera::onLateUpdate() {
    elapsed_ += time().deltaTime();
    place();
}

void CutsceneCamera::place() {
    const float p = progress();
    // Slow at both ends: a quarter of the way through, 0.0625 * 2.5 gives 0.156.
    const float eased = p * p * (3.f - 2.f * p);
    Transform& t = transform();
    const GameObject* s = subject.get();
    if (move == Move::Dolly) {
        t.setLocalPosition(glm::mix(from, to, eased));
    } else if (move == Move::Orbit) {
        // Without a subject the orbit goes round the parent, or round the world's origin when
        // there is none.
        const glm::vec3 pivot = s            ? s->transform().position()
                                : t.parent() ? t.parent()->position()
                                             : glm::vec3(0.f);
        const float a = glm::radians(glm::mix(startAngle, endAngle, eased));
        t.setPosition(pivot + glm::vec3(std::sin(a) * radius, height, std::cos(a) * radius));
    }
    // Comes after the move, since the direction depends on the new position.
    if (s) t.lookAt(s->transform().position() + lookOffset);
}

}  // namespace bc
