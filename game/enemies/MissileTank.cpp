/*
 * Resolves a shell's contact: objects on the rocket and tank layers are let through, while others
 * set off the blast, are killed if tagged as the player, and end in settle.
 */
#include "game/enemies/MissileTank.h"

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace bc {

void MissileTank::reflect(TypeRegistry& r) {
    auto b = r.add<MissileTank>();
    reflectShared<MissileTank>(b);
}

void MissileTank::onCollisionEnter(const Collision& collision) {
    if (done() || !collision.gameObject) return;
    GameObject& other = *collision.gameObject;
    if (onLayer(other, "Missile(Clone)") || onLayer(other, "Tank")) return;
    blastAndShake();
    if (other.tagId() == world().tagId("Player")) killPlayer(other);
    // The layer alone decides on immediate removal, so a killed player outside kStopLayer leaves
    // the shell to settle.
    if (other.layer() == kStopLayer) removeNow();
    settle();
}

void MissileTank::killPlayer(GameObject& player) {
    // Whatever health is left, and again on a player already dead.
    if (ThirdPersonController* c = player.getComponent<ThirdPersonController>()) c->currentHealth = 0.f;
    const GameManager* manager = gm.get();
    // Health was written straight to the controller, so the bar is emptied here as well; a missing
    // manager, HUD or bar skips just this part.
    if (UIController* hud = manager ? manager->uicontroller.get() : nullptr)
        if (Image* bar = hud->healthbar.get()) bar->setFillAmount(0.f);
}

}  // namespace bc
