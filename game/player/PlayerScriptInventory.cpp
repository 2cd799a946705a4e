#include "game/player/PlayerScript.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void PlayerScript::reflectInventory(TypeBuilder<PlayerScript>& t) {
    (void)t;
}

}  // namespace bc
