#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class Image;
class TypeRegistry;
class UIController;

// A mission bomb site. The player standing in its trigger is offered the HUD's bomb button; holding it
// (`isTriggered`, set and cleared by the HUD) fills the planting bar in 5 s of holding, the player held in
// place; a full bar runs `This_Event_Cmplt`. Letting go early keeps the progress. Kept with the level core,
// whose HUD sets the flag, so that the HUD needs nothing of the enemies' folder.
class Bomb : public Behaviour {
    BC_COMPONENT(Bomb, Behaviour)
  public:
    using CustomEvents = EventList;

    Handle<UIController> UC;
    Handle<Image> progressImage;
    float ld_fill = 0.f;
    CustomEvents This_Event_Cmplt;

    // Held by the HUD's bomb button; every bomb site of the scene reads it.
    static bool isTriggered;

    static constexpr float kFillPerSecond = 0.2f;

    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void workEnd();

    static void reflect(TypeRegistry& r);

  private:
    void lockPlayer(bool on);
};

}  // namespace bc
