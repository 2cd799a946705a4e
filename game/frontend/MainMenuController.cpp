#include "game/frontend/MainMenuController.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

bool MainMenuController::isGPtoMM = false;
bool MainMenuController::isGPtoLS = false;
int MainMenuController::currentLevel = 0;

void MainMenuController::reflect(TypeRegistry& r) {
    r.add<MainMenuController>();
}

}  // namespace bc
