#include "game/player/PlayerAttackCheck.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

void PlayerAttackCheck::reflect(TypeRegistry& r) {
    r.add<PlayerAttackCheck>()
        .field<&PlayerAttackCheck::isAvailable>("isAvailable")
        .field<&PlayerAttackCheck::weaponSprite>("weaponSprite");
}

}  // namespace bc
