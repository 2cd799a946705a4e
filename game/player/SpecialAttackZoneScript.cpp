/*
 * Reacts to what enters and leaves the trigger volume by setting two targets and the state of two
 * buttons. An object with a listed tag becomes currentTarget and makes the special button
 * pressable; failing that, a crate may become currentTarget_Dynamic and show the action button.
 * interactionType works as the lock on the crate offer: while it is allowPick, no other crate is
 * taken.
 */
#include "game/player/SpecialAttackZoneScript.h"

#include "game/player/PlayerScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace bc {

void SpecialAttackZoneScript::reflect(TypeRegistry& r) {
    r.enumeration<SpecialAttackZoneScript::InteractionType>("SpecialAttackZoneScript.InteractionType",
                                                            {{"None", 0}, {"allowPick", 1}});
    r.add<SpecialAttackZoneScript>()
        .field<&SpecialAttackZoneScript::targetTags>("targetTags")
        .field<&SpecialAttackZoneScript::Special_button>("Special_button")
        .field<&SpecialAttackZoneScript::Action_button>("Action_button")
        .field<&SpecialAttackZoneScript::currentTarget>("currentTarget")
        .field<&SpecialAttackZoneScript::currentTarget_Dynamic>("currentTarget_Dynamic")
        .field<&SpecialAttackZoneScript::Player_parent>("Player_parent")
        .field<&SpecialAttackZoneScript::interactionType>("interactionType");
}

void SpecialAttackZoneScript::onEnable() {
    // Tags edited while the zone was off are read afresh on the next contact.
    targets_.forget();
}

bool SpecialAttackZoneScript::isCrate(const GameObject& o) {
    // The mark may stand anywhere in the name, so "Crate_D_2" counts, but a small "d_" does not.
    return o.name().find(kCrateMark) != std::string::npos;
}

bool SpecialAttackZoneScript::carrying() const {
    const GameObject* player = Player_parent.get();
    const PlayerScript* ps = player ? player->getComponent<PlayerScript>() : nullptr;
    return ps && ps->inDynamicAction;
}

bool SpecialAttackZoneScript::crouching() const {
    const GameObject* player = Player_parent.get();
    const ThirdPersonController* c = player ? player->getComponent<ThirdPersonController>() : nullptr;
    return c && c->isCrouching;
}

void SpecialAttackZoneScript::setSpecialLive(bool on) {
    // Only the press is switched here and the button's object stays active, while showAction turns
    // the whole object on or off.
    if (Button* b = Special_button.get()) b->interactable = on;
}

void SpecialAttackZoneScript::showAction(bool on) {
    if (Button* b = Action_button.get()) b->gameObject().setActive(on);
}

void SpecialAttackZoneScript::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    // Tags are tested first, so a tagged object is never offered as a crate, even with the mark in
    // its name.
    if (targets_.has(world(), targetTags, o)) {
        // The last one in is the one taken down.
        currentTarget = &o;
        setSpecialLive(true);
        return;
    }
    // No player to ask: no crate is offered.
    if (!isCrate(o) || interactionType == InteractionType::allowPick || !Player_parent) return;
    // Asked only at the moment of entry.
    if (carrying() || crouching()) return;
    interactionType = InteractionType::allowPick;
    showAction(true);
    currentTarget_Dynamic = &o;
}

void SpecialAttackZoneScript::onTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    // If A enters and then B, A leaving changes nothing, since B is the target by then.
    if (currentTarget.get() == &o) {
        currentTarget.reset();
        setSpecialLive(false);
    }
    // A carried crate stays offered: it is put down from the hands.
    if (isCrate(o) && interactionType == InteractionType::allowPick && !carrying()) {
        showAction(false);
        currentTarget_Dynamic.reset();
        // Opens the lock again, so the next crate to enter can be offered.
        interactionType = InteractionType::None;
    }
}

}  // namespace bc
