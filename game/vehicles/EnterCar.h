#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace bc {

class GameManager;
class TypeRegistry;
class UIController;

// The door trigger of a drivable car (a child of the car): standing in it brings up the HUD's enter button,
// or for a locked car the pick-lock button; the door buttons then run the transition that fades the screen,
// hides the walking player and hands the car to the vehicle package, and back at a car stop.
class EnterCar : public Behaviour {
    BC_COMPONENT(EnterCar, Behaviour)
  public:
    static constexpr float kFadeStep = 0.7f;  // each wait of the transition, and the fade's duration in it
    static constexpr float kFadeAfterward = 3.f;  // the fade's duration once the transition is over

    Handle<GameObject> PlayerVehicles_Holder;
    Handle<GameObject> PlayerVehicleRoot;
    Handle<UIController> uicontroller;
    Handle<GameManager> gm;
    Handle<GameObject> Enter_car;  // empty: the HUD's enter button
    Handle<GameObject> Exit_car;   // empty: the HUD's exit button
    bool isLocked = false;
    bool isAvailable = true;
    std::vector<Handle<GameObject>> carControllers;
    std::vector<Handle<GameObject>> enabledObjects_Enter;
    std::vector<Handle<GameObject>> disabledObjects_Enter;
    std::vector<Handle<GameObject>> enabledObjects_Exit;
    std::vector<Handle<GameObject>> disabledObjects_Exit;
    bool UpdateSummaryPoint = false;
    std::string SummaryPoint;
    bool UpdateSummaryPoint_Exit = false;
    std::string SummaryPoint_Exit;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void SetVehicleAvailability(bool val) { isAvailable = val; }
    // Starts "EnterExit_Car_Transition"; nothing while one runs, or for a car that cannot be driven.
    void EnterExitCar(bool enter);
    Routine EnterExit_Car_Transition(bool enter);
    // Between driving (`enter`) and walking: the player, the cameras, the minimap, the HUD's control sets,
    // the car's controllers, its body and its root's components. Two arguments: a C++ call of the routine.
    void DriveMode(GameObject* car, bool enter);

    // Whether the car root carries a vehicle the package can drive (wheels and a body).
    bool drivable() const;
    bool inTransition() const { return runningRoutines("EnterExit_Car_Transition") > 0; }
    GameObject* enterButton() const;
    GameObject* exitButton() const;

    static void reflect(TypeRegistry& r);

  private:
    void findLinks();
    void applyLists(const std::vector<Handle<GameObject>>& on, const std::vector<Handle<GameObject>>& off,
                    bool summary, const std::string& text);
    void setFade(float duration, bool toggle);
    void setDoorButtonsPressable();
    // The enter and pick-lock buttons go, as when the player leaves the trigger. Getting in takes them away
    // too: the player's collider, switched off inside the trigger, reports no leave.
    void hideDoorButtons();
    void placeMinimap(GameObject* parent, const glm::vec3& localPosition, const glm::vec3& localAngles,
                      GameObject* target);
    void setPlayerCamera(bool on);
    void setCarRootComponents(GameObject& car, bool on);
};

}  // namespace bc
