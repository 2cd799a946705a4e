#pragma once
#include <vector>

#include "game/missions/Test1.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameManager;
class GameObject;
class TypeRegistry;
class UIController;

// A mid-level cutscene: enabling its object (a zone's event, usually) with `PlayCutscene` set plays its
// entries one after the other, each framed by the HUD's fade. The HUD controls, the minimap and the
// player camera are put away for it; the entries' events bring them back. With `Levelcomp` the last
// entry ends the level's playable part: its cutscene stays on screen and the player is locked.
class MyCutsceneScript : public Behaviour {
    BC_COMPONENT(MyCutsceneScript, Behaviour)
  public:
    static constexpr float kFadeWait = 2.f;

    Handle<GameManager> gm;
    Handle<UIController> uicontroller;
    bool PlayCutscene = true;
    std::vector<Handle<GameObject>> My_TotalCutscenes;
    int No_Of_Cutscenes = 1;
    bool Levelcomp = false;
    int triggerno = 0;
    std::vector<Test1> TestTest;

    void onCreate() override;
    void onEnable() override;

    void Finish(bool complete) { Levelcomp = complete; }
    // The entry at `triggerno`, then the next ones, each as a routine of its own.
    Routine PlayEntry();

    static void reflect(TypeRegistry& r);

  private:
    void toggleFade();
    void putAwayPlayerView();
    void playerCamera(bool on);
    void abandon();
};

}  // namespace bc
