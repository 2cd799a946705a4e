#pragma once
#include <cstdint>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameManager;
class GameObject;
class ThirdPersonController;
class TypeRegistry;
class UITween;

// The exit-and-rate manager, made in scene 0 and kept for the whole run. The back key (Escape, or the
// gamepad's back button) opens the exit panel in any scene and freezes the game until "no"; the rate-us
// panel is offered on returns to the level selection: at every return once two levels are unlocked,
// else at every fourth, and never again after the player has rated.
class SC_Manager : public Behaviour {
    BC_COMPONENT(SC_Manager, Behaviour)
  public:
    // What the exit panel holds game time with, so a level's time keeper leaves it frozen.
    static constexpr std::uint32_t kExitHold = 1u << 2;
    static constexpr float kCloseWait = 1.f;
    static constexpr int kSilentReturns = 3;

    static Handle<SC_Manager> SC_Instance;

    Handle<GameObject> RPU_Root;
    Handle<UITween> RPU_Panel;
    Handle<GameObject> RPU_RateButton;
    Handle<GameObject> RPU_NotNowButton;
    int LevelsUnlocked = 1;
    int RPU_LevelsPlayed = 0;
    bool ShowRateUs = true;
    Handle<GameObject> EP_Root;
    Handle<UITween> EP_Panel;
    Handle<GameObject> EP_YesButton;
    Handle<GameObject> EP_NoButton;
    Handle<GameManager> GM;
    bool isExitCall = false;

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    void RateUsPanelEvent();
    // Whether the exit or the rate-us panel stands over the screen (what lies under it takes no keys).
    bool overlayShown() const;
    void RPU_RateUS();
    void RPU_NotNow();
    void EP_YesEvent();
    void EP_NoEvent();

    Routine RPU_NotNowWait();
    Routine RPU_RateUsWait();
    Routine EP_NoWait();

    static void reflect(TypeRegistry& r);

  private:
    void ExitPanelEvent();
    void readKeys();
    void showRateUs();
    GameManager* levelManager();
    void setLevelShown(bool on);
    static void setInteractable(const Handle<GameObject>& button, bool on);

    Handle<ThirdPersonController> Player_vTDC;
};

}  // namespace bc
