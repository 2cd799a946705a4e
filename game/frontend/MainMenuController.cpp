/*
 * Restores normal speed when the menu starts, logs where the player came from, and loads the
 * chosen level. The state is static, so it outlives the scene change between menu and level.
 */
#include "game/frontend/MainMenuController.h"

#include <spdlog/spdlog.h>

#include "platform/data/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc {

bool MainMenuController::isGPtoMM = false;
bool MainMenuController::isGPtoLS = false;
int MainMenuController::currentLevel = 0;

void MainMenuController::reflect(TypeRegistry& r) {
    r.add<MainMenuController>().op<&MainMenuController::LoadLevel>("LoadLevel");
}

void MainMenuController::onStart() {
    world().time().setTimeScale(1.f);
    // The level selection wins when both flags are set.
    if (isGPtoLS)
        spdlog::info("menu: back from level {}, to the level selection", currentLevel);
    else if (isGPtoMM)
        spdlog::info("menu: back from level {}, to the main menu", currentLevel);
    else
        spdlog::info("menu: first arrival");
}

void MainMenuController::LoadLevel(int levelno) {
    // Recorded before the load is requested, and kept even when there is no loader.
    currentLevel = levelno;
    if (auto* loader = world().service<SceneLoader>()) loader->loadSceneAsync(levelno);
}

}  // namespace bc
