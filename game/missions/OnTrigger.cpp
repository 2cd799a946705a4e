/*
 * Turns trigger contacts into designer events: both callbacks put the other object through
 * detects, and a match invokes the enter or the exit list.
 */
#include "game/missions/OnTrigger.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void OnTrigger::reflect(TypeRegistry& r) {
    r.add<OnTrigger>()
        .field<&OnTrigger::tagsToDetect>("tagsToDetect")
        .field<&OnTrigger::NameToDetect>("NameToDetect")
        .field<&OnTrigger::triggerEnter>("triggerEnter")
        .field<&OnTrigger::triggerExit>("triggerExit");
}

// Either list is enough, and a tag match skips the name search. Names compare whole and
// case-sensitive, so "Guard" does not match "Guard2".
bool OnTrigger::detects(const GameObject& o) {
    if (tags_.has(world(), tagsToDetect, o)) return true;
    return std::find(NameToDetect.begin(), NameToDetect.end(), o.name()) != NameToDetect.end();
}

void OnTrigger::onTriggerEnter(Collider& other) {
    if (detects(other.gameObject())) triggerEnter.invoke();
}

void OnTrigger::onTriggerExit(Collider& other) {
    if (detects(other.gameObject())) triggerExit.invoke();
}

}  // namespace bc
