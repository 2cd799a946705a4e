#include "game/GameTypes.h"

#include "game/demo/DemoAnnouncer.h"
#include "game/demo/DemoSpawner.h"
#include "game/demo/DemoSwitch.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerGameTypes(TypeRegistry& registry) {
    // demo/: the headless demo scene
    DemoAnnouncer::reflect(registry);
    DemoSpawner::reflect(registry);
    DemoSwitch::reflect(registry);
}

}  // namespace bc
