/*
 * Logs an error and then destroys a state behaviour that was created as a component of a scene
 * object.
 */
#include "platform/animation/StateBehaviour.h"

#include <spdlog/spdlog.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void StateBehaviour::onCreate() {
    spdlog::error("{} on \"{}\": a state behaviour belongs to an animator graph state, not to an object",
                  type().name, gameObject().name());
    world().destroy(*this);
}

}  // namespace bc
