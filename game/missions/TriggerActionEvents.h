#pragma once
#include <string>
#include <vector>

#include "game/core/TagList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class TypeRegistry;

// An event zone: an activator walking in or out fires the designers' events.
class TriggerActionEvents : public Behaviour {
    BC_COMPONENT(TriggerActionEvents, Behaviour)
  public:
    std::vector<std::string> activatorTags;
    EventList TriggerEnter_Events;
    EventList TriggerExit_Events;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeRegistry& r);

  private:
    TagList activators_;
};

}  // namespace bc
