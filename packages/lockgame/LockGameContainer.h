#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class GameObject;
class TypeRegistry;

// The lock mini-game's frame on the screen: Begin hides the HUD objects listed here and opens the game;
// the game reports through Success or Failure, which bring the HUD objects back, show the outcome's panel
// and fire the outcome's events (a level binds them to its manager: the level complete after 1 s, failed
// after 3 s). An outcome is reported once.
class LockGameContainer : public Behaviour {
    BC_COMPONENT(LockGameContainer, Behaviour)
  public:
    std::vector<Handle<GameObject>> hudObjects;
    Handle<GameObject> game;          // the mini-game's panel, opened by Begin
    Handle<GameObject> successPanel;  // shown on success
    Handle<GameObject> failurePanel;  // shown on failure
    EventList onBegin;  // a level freezes its player here: the games read the same arrows and stick
    EventList onSuccess;
    EventList onFailure;

    void Begin();
    void Success();
    void Failure();

    bool decided() const { return decided_; }

    static void reflect(TypeRegistry& r);

  private:
    void finish(GameObject* panel, const EventList& events);

    bool decided_ = false;
};

}  // namespace bc
