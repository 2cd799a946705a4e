#include "game/GameTypes.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerGameTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace bc
