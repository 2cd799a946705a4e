#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Collider;
class GameManager;
class GameObject;
class Transform;
class TypeRegistry;
class UIController;

// Boarding and leaving the raft, on its boarding trigger (the raft's root is the trigger's topmost
// ancestor). The player walking in shows the HUD's enter button and points the enter and exit buttons at
// this trigger; walking out hides it again. `EnterExitRaft` fades to black, swaps the listed objects and
// the cameras over (`DriveMode`) and fades back, in steps of 0.7 s of game time.
class EnterRaft : public Behaviour {
    BC_COMPONENT(EnterRaft, Behaviour)
  public:
    static constexpr float kFadeStep = 0.7f;
    static constexpr float kFadeAfter = 3.f;  // the fade panel's duration once the swap is over

    Handle<UIController> uicontroller;
    Handle<GameManager> gm;
    std::vector<Handle<GameObject>> raftControllers;  // on only while the raft is boarded
    // Where the boarded player rides (the rider's place), so whoever aims at the player aims at the one
    // aboard; unset, the player rides where it boarded from.
    Handle<Transform> riderSeat;
    std::vector<Handle<GameObject>> enabledObjects_Enter;
    std::vector<Handle<GameObject>> disabledObjects_Enter;
    std::vector<Handle<GameObject>> enabledObjects_Exit;
    std::vector<Handle<GameObject>> disabledObjects_Exit;

    void EnterExitRaft(bool enter);
    Routine EnterExit_Car_Transition(bool enter);
    // Paddling (enter) or walking: the player, the cameras, the minimap and the raft's controls.
    void DriveMode(GameObject* car, bool enter);

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeRegistry& r);

  private:
    void pointDoorButtons(bool atThis);
    void swapObjects(bool enter);
    void setFade(float duration, bool toggle);
    void setMinimapShown(bool on);
    void board(GameManager& manager, GameObject& raft);
    void leave(GameManager& manager);
    bool ownPart(Collider& other);  // the raft's own rider, not someone walking in
};

}  // namespace bc
