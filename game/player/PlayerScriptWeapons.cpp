#include "game/player/PlayerScript.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void PlayerScript::reflectWeapons(TypeBuilder<PlayerScript>& t) {
    (void)t;
}

}  // namespace bc
