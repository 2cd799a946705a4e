#pragma once
#include <string>
#include <vector>

#include "game/core/TagList.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class AutoType;
class GameManager;
class GameObject;
class TypeRegistry;
class UIController;

// A conversation zone: the player walking in opens the talk (its entry events), the panel's typewriter
// types page 0, the level manager's ConversationUpdate types the next page and ConversationComplete ends
// it. The page reached stays when the player leaves, so a conversation resumes where it stopped.
class TriggerActionScript_Old : public Behaviour {
    BC_COMPONENT(TriggerActionScript_Old, Behaviour)
  public:
    Handle<GameObject> PointUI;
    std::vector<std::string> PointText;
    int storyIndex = 0;
    bool UpdateSummaryPoint = false;
    std::string SummaryPoint;
    std::vector<std::string> activatorTags;
    EventList TriggerEnter_Events;
    EventList TriggerExit_Events;
    EventList Trigger_ConversationDone_OK;
    Handle<UIController> UIC;
    Handle<GameManager> GM;
    bool DoNotCloseMiniMap = false;
    bool DoNotOpenMiniMap = false;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Types the next page; the last one hides the panel's "Next". Past the last, nothing.
    void UpdatePointText();
    // The "OK" button: the done events, the objective text, the minimap back.
    void ConversationCompleted_OK();

    static void reflect(TypeRegistry& r);

  private:
    AutoType* typewriter() const;
    void openTalk();

    TagList activators_;
};

}  // namespace bc
