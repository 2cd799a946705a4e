/*
 * Pays out a cash pickup: the manager found at start is handed the amount on contact, and the
 * pickup is then removed.
 */
#include "game/core/MoneyScript.h"

#include "game/core/GameManager.h"
#include "game/core/Pickup.h"
#include "game/core/PlayerContact.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void MoneyScript::reflect(TypeRegistry& r) {
    r.add<MoneyScript>().field<&MoneyScript::amount>("amount");
}

void MoneyScript::onStart() {
    if (GameManager* manager = GameManager::find(world())) gm = Handle<GameManager>(manager);
}

void MoneyScript::onTriggerEnter(Collider& other) {
    if (!PlayerContact::isCharacter(other)) return;
    if (GameManager* manager = gm.get()) manager->AddCash(amount);
    // Outside the manager test, so the pickup goes even in a level without one.
    Pickup::vanish(gameObject());
}

}  // namespace bc
