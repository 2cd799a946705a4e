/*
 * Holds the one surviving object in a static handle: creation either claims it or destroys the
 * newcomer, and destruction frees it.
 */
#include "game/effects/SingletonEnvironment.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

Handle<GameObject> SingletonEnvironment::EnvironmentInstance;

void SingletonEnvironment::reflect(TypeRegistry& r) {
    r.add<SingletonEnvironment>();
}

void SingletonEnvironment::onCreate() {
    if (GameObject* kept = EnvironmentInstance.get(); kept && kept != &gameObject()) {
        world().destroy(gameObject());
        return;
    }
    EnvironmentInstance = Handle<GameObject>(&gameObject());
    world().keepAcrossLoads(gameObject());
}

void SingletonEnvironment::onDestroy() {
    // A rejected copy ends up here too, so the handle is cleared only by the object that holds it.
    if (EnvironmentInstance.get() == &gameObject()) EnvironmentInstance = {};
}

}  // namespace bc
