/*
 * Moves and turns its object every frame at per-second rates scaled by the frame time, each of the
 * two behind its own flag.
 */
#include "game/effects/MoveMe.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void MoveMe::reflect(TypeRegistry& r) {
    r.add<MoveMe>()
        .field<&MoveMe::translate>("translate")
        .field<&MoveMe::direction>("direction")
        .field<&MoveMe::translation>("translation")
        .field<&MoveMe::rotate>("rotate")
        .field<&MoveMe::rotation>("rotation");
}

void MoveMe::onUpdate() {
    const Time& time = world().time();
    if (time.timeScale() != 1.f) return;
    const float dt = time.deltaTime();
    // `direction` scales z alone: translation (1, 0, 2) with direction -1 and a 0.5 s frame gives
    // a step of (0.5, 0, -1).
    if (translate)
        transform().translate({translation.x * dt, translation.y * dt, translation.z * direction * dt},
                              Space::Self);
    if (rotate) transform().rotate(rotation * dt, Space::Self);
}

}  // namespace bc
