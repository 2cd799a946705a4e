#pragma once

namespace bc {

// Where a level sends the player back to in scene 0: the HUD sets these before it loads the menu, and the
// menu reads them when it starts (as MainMenuController's isGPtoMM, isGPtoLS and currentLevel). Kept with
// the level core, which sets them, so the HUD needs nothing of the front end's folder.
struct MenuReturn {
    static bool isGPtoMM;  // come back to the main menu
    static bool isGPtoLS;  // come back to the level selection
    static int currentLevel;
};

}  // namespace bc
