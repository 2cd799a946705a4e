#pragma once
#include <string>
#include <vector>

#include "game/core/TagList.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameManager;
class GameObject;
class TypeRegistry;

// An action zone: an activator walking in switches the listed objects on or off (a panel with an
// open/close tween is opened instead, and the player character freezes under it), walking out runs the
// exit list. Its message panel pages through PointText with the panel's "Next" button.
class TriggerActionScript : public Behaviour {
    BC_COMPONENT(TriggerActionScript, Behaviour)
  public:
    enum class Action : int { Enable = 0, Disable = 1 };

    Handle<GameObject> PointUI;
    std::vector<std::string> PointText;
    int text_Index = 0;
    std::vector<std::string> activatorTags;
    std::vector<Handle<GameObject>> triggerEnterActionObjects;
    std::vector<Action> trtriggerEnterActionList;
    bool disableOnTriggerEnter = false;
    std::vector<Handle<GameObject>> triggerExitActionObjects;
    std::vector<Action> trtriggerExitActionList;
    bool disableOnTriggerExit = false;
    Handle<GameManager> gameManager;  // set in the scene: this zone does not look it up

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The panel's next button: the following page, up to the last, which hides "Next".
    void UpdatePointText();

    // Enable activates the object, Disable deactivates it; any other value leaves it be.
    static void apply(GameObject* target, Action action);

    static void reflect(TypeRegistry& r);

  private:
    TagList activators_;
};

}  // namespace bc
