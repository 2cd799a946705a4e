/*
 * Registers the two fist settings under their field names; the values are used by the enemy's
 * controller.
 */
#include "game/enemies/HandToHandCombat.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

void HandToHandCombat::reflect(TypeRegistry& r) {
    r.add<HandToHandCombat>()
        .field<&HandToHandCombat::Hand2Hand_AttackRange>("Hand2Hand_AttackRange")
        .field<&HandToHandCombat::Hand2Hand_Attack_Speed>("Hand2Hand_Attack_Speed");
}

}  // namespace bc
