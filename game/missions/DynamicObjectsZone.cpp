/*
 * Tracks the crates inside a trigger zone and fires the enter events when the counts match.
 * Entering adds to the list and checks it; leaving only removes.
 */
#include "game/missions/DynamicObjectsZone.h"

#include <spdlog/spdlog.h>

#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void DynamicObjectsZone::reflect(TypeRegistry& r) {
    using Z = DynamicObjectsZone;
    r.add<Z>()
        .field<&Z::crates>("crates")
        .field<&Z::cars>("cars")
        .field<&Z::Requiredcrates>("Requiredcrates")
        .field<&Z::requiredCars>("requiredCars")
        .field<&Z::TriggerEnterEvents>("TriggerEnterEvents")
        .field<&Z::TriggerExitEvents>("TriggerExitEvents")
        .op<&Z::AddCrates>("AddCrates")
        .op<&Z::RemoveCrates>("RemoveCrates")
        .op<&Z::CheckZoneRequirements>("CheckZoneRequirements");
}

bool DynamicObjectsZone::isCrate(const GameObject& o) {
    // The mark may stand anywhere in the name, so "Box_D_1" counts as well as "D_Box".
    return o.name().find("D_") != std::string::npos;
}

void DynamicObjectsZone::onTriggerEnter(Collider& other) {
    if (isCrate(other.gameObject())) AddCrates(&other);
}

void DynamicObjectsZone::onTriggerExit(Collider& other) {
    if (isCrate(other.gameObject())) RemoveCrates(&other);
}

void DynamicObjectsZone::AddCrates(Collider* col) {
    if (!col) return;
    // Duplicates are kept: an object entering with two colliders is listed twice, and each exit
    // takes one entry away.
    crates.emplace_back(&col->gameObject());
    CheckZoneRequirements();
}

void DynamicObjectsZone::RemoveCrates(Collider* col) {
    spdlog::info("Remove Crates");
    if (!col) return;
    const GameObject* crate = &col->gameObject();
    for (auto it = crates.begin(); it != crates.end(); ++it)
        if (it->get() == crate) {
            crates.erase(it);
            // Erasing invalidates the iterator, so the loop must not go on.
            return;
        }
}

void DynamicObjectsZone::CheckZoneRequirements() {
    // The match is exact: with two required, the second crate fires the events and a third does
    // not. Dropping to one and returning to two fires them again.
    if (static_cast<int>(crates.size()) == Requiredcrates && static_cast<int>(cars.size()) == requiredCars)
        TriggerEnterEvents.invoke();
}

}  // namespace bc
