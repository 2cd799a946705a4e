/*
 * Registers the component by type alone, with no fields to set.
 */
#include "game/enemies/BombExplosion.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

void BombExplosion::reflect(TypeRegistry& r) {
    r.add<BombExplosion>();
}

}  // namespace bc
