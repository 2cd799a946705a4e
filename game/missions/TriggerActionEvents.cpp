/*
 * Fires designer events when an object with a listed tag enters or leaves the trigger.
 */
#include "game/missions/TriggerActionEvents.h"

#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void TriggerActionEvents::reflect(TypeRegistry& r) {
    r.add<TriggerActionEvents>()
        .field<&TriggerActionEvents::activatorTags>("activatorTags")
        .field<&TriggerActionEvents::TriggerEnter_Events>("TriggerEnter_Events")
        .field<&TriggerActionEvents::TriggerExit_Events>("TriggerExit_Events");
}

// Nothing is remembered between calls: two activators fire the enter events twice, and exit tests
// the tag afresh, so a tag changed inside the zone decides whether the exit events run.
void TriggerActionEvents::onTriggerEnter(Collider& other) {
    if (activators_.has(world(), activatorTags, other.gameObject())) TriggerEnter_Events.invoke();
}

void TriggerActionEvents::onTriggerExit(Collider& other) {
    if (activators_.has(world(), activatorTags, other.gameObject())) TriggerExit_Events.invoke();
}

}  // namespace bc
