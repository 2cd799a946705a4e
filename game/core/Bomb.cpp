#include "game/core/Bomb.h"

namespace bc {

bool Bomb::isTriggered = false;

}  // namespace bc
