#pragma once
#include <string>
#include <vector>

#include "game/core/TagList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class GameObject;
class TypeRegistry;

// A name-or-tag event zone: an object whose tag is in tagsToDetect, or whose name is in NameToDetect
// (exact), walking in or out fires the events.
class OnTrigger : public Behaviour {
    BC_COMPONENT(OnTrigger, Behaviour)
  public:
    std::vector<std::string> tagsToDetect;
    std::vector<std::string> NameToDetect;
    EventList triggerEnter;
    EventList triggerExit;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    bool detects(const GameObject& o);

    static void reflect(TypeRegistry& r);

  private:
    TagList tags_;
};

}  // namespace bc
