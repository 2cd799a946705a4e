#include "game/enemies/Bomb.h"

namespace bc {

bool Bomb::isTriggered = false;

}  // namespace bc
