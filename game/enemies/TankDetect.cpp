/*
 * Turns the player's entry into and exit from a trigger into state on the TankAI found on this
 * object or above it. Entry sets the range flag and target and starts the firing routine; exit
 * clears both, and TankAI reads them in its own update and routine.
 */
#include "game/enemies/TankDetect.h"

#include <optional>
#include <string>

#include "game/enemies/TankAI.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Argument.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

std::optional<std::string> hasTank(const Component& c) {
    if (c.gameObject().getComponentInParent<TankAI>(true)) return std::nullopt;
    return "a detection volume with no TankAI on it or above it: nobody fires";
}

}  // namespace

void TankDetect::reflect(TypeRegistry& r) {
    r.add<TankDetect>().sceneCheck(hasTank);
}

TankAI* TankDetect::tank() {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!tank_) tank_ = Handle<TankAI>(gameObject().getComponentInParent<TankAI>());
    return tank_.get();
}

void TankDetect::onTriggerEnter(Collider& other) {
    if (other.gameObject().tagId() != world().tagId("Player")) return;
    TankAI* t = tank();
    if (!t) return;
    // Must be set before the routine starts, because canonMoveShoot returns at once when the flag
    // is false.
    t->isInRange = true;
    t->Target = Handle<GameObject>(&other.gameObject());
    t->startRoutine("canonMoveShoot", Argument::of(t->CoolDown));
}

void TankDetect::onTriggerExit(Collider& other) {
    if (other.gameObject().tagId() != world().tagId("Player")) return;
    TankAI* t = tank();
    if (!t) return;
    t->isInRange = false;
    t->Target = Handle<GameObject>();
}

}  // namespace bc
