/*
 * Registers the explosive's kind for reflection; the numbers paired with the names must match the
 * enumerators in the header.
 */
#include "game/enemies/GenericExplosion.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

void GenericExplosion::reflect(TypeRegistry& r) {
    r.enumeration<ItemType>("GenericExplosion.ItemType",
                            {{"Grenade", 0}, {"SmokeBomb", 1}, {"Moltov", 2}, {"C4", 3}});
    r.add<GenericExplosion>().field<&GenericExplosion::itemType>("itemType");
}

}  // namespace bc
