/*
 * Gives the menu-return state its one program-wide storage, so it survives scene loads.
 */
#include "game/core/MenuReturn.h"

namespace bc {

bool MenuReturn::isGPtoMM = false;
bool MenuReturn::isGPtoLS = false;
int MenuReturn::currentLevel = 0;

}  // namespace bc
