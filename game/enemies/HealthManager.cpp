#include "game/enemies/HealthManager.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

void HealthManager::reflect(TypeRegistry& r) {
    r.add<HealthManager>()
        .field<&HealthManager::maxHealth>("maxHealth")
        .field<&HealthManager::health>("health");
}

void HealthManager::onCreate() {
    // On creation rather than on the first frame, so that every start-up reads the designer's full health.
    maxHealth = health;
}

}  // namespace bc
