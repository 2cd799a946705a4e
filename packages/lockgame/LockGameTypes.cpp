/*
 * Registers the package's five component types by calling each one's reflect; a new game needs its
 * own line here to be registered with them.
 */
#include "packages/lockgame/LockGameTypes.h"

#include "packages/lockgame/BombWire.h"
#include "packages/lockgame/LockGameContainer.h"
#include "packages/lockgame/PinLock.h"
#include "packages/lockgame/SafeDial.h"
#include "packages/lockgame/WirePanel.h"

namespace bc {

void registerLockGameTypes(TypeRegistry& registry) {
    LockGameContainer::reflect(registry);
    PinLock::reflect(registry);
    SafeDial::reflect(registry);
    BombWire::reflect(registry);
    WirePanel::reflect(registry);
}

}  // namespace bc
