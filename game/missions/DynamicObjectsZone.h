#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class GameObject;
class TypeRegistry;

// A delivery zone: carried crates (objects named with "D_") are counted in and out; each time an entry
// brings the count to exactly the requirement (with the cars' count as required too), the event fires.
class DynamicObjectsZone : public Behaviour {
    BC_COMPONENT(DynamicObjectsZone, Behaviour)
  public:
    std::vector<Handle<GameObject>> crates;
    std::vector<Handle<GameObject>> cars;  // designers' list, never changed here
    int Requiredcrates = 0;
    int requiredCars = 0;
    EventList TriggerEnterEvents;
    EventList TriggerExitEvents;  // kept for the scenes; nothing fires it

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void AddCrates(Collider* col);
    void RemoveCrates(Collider* col);
    void CheckZoneRequirements();

    static bool isCrate(const GameObject& o);
    static void reflect(TypeRegistry& r);
};

}  // namespace bc
