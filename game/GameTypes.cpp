#include "game/GameTypes.h"

#include "game/core/AmmoSlotHolder.h"
#include "game/core/AmmoSlotObject.h"
#include "game/demo/DemoAnnouncer.h"
#include "game/demo/DemoSpawner.h"
#include "game/demo/DemoSwitch.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerGameTypes(TypeRegistry& registry) {
    AmmoSlotHolder::reflect(registry);
    AmmoSlotObject::reflect(registry);
    // demo/: the headless demo scene
    DemoAnnouncer::reflect(registry);
    DemoSpawner::reflect(registry);
    DemoSwitch::reflect(registry);
}

}  // namespace bc
