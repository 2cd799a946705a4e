#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// The main menu of scene 0. What a level leaves behind for it: whether to land on the main menu or on
// the level selection, and which level was played last.
class MainMenuController : public Behaviour {
    BC_COMPONENT(MainMenuController, Behaviour)
  public:
    static bool isGPtoMM;  // come back to the main menu
    static bool isGPtoLS;  // come back to the level selection
    static int currentLevel;

    // The game starts the menu at normal speed, whatever the level it came from left.
    void onStart() override;
    // A level button: remembers the level and loads its scene (build index 1 to 10).
    void LoadLevel(int levelno);

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
