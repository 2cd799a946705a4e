#include "game/player/PlayerWeaponScript.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

void PlayerWeaponScript::reflect(TypeRegistry& r) {
    r.add<PlayerWeaponScript>()
        .field<&PlayerWeaponScript::maxRounds>("maxRounds")
        .field<&PlayerWeaponScript::roundLeft>("roundLeft")
        .field<&PlayerWeaponScript::weaponSprite>("weaponSprite")
        .field<&PlayerWeaponScript::isAvailable>("isAvailable");
}

}  // namespace bc
