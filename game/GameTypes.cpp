#include "game/GameTypes.h"

#include "game/ads/AdsMaster.h"
#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/core/vHealthItem.h"
#include "game/frontend/MainMenuController.h"
#include "game/core/AmmoSlotHolder.h"
#include "game/core/AmmoSlotObject.h"
#include "game/demo/DemoAnnouncer.h"
#include "game/demo/DemoSpawner.h"
#include "game/demo/DemoSwitch.h"
#include "game/player/MeleeAttack_StateScript.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponScript.h"
#include "game/player/SpecialAttackZoneScript.h"
#include "game/player/WS_InventoryContent.h"
#include "game/player/WS_InventoryItem.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerGameTypes(TypeRegistry& registry) {
    // core/: the level's hub and its HUD
    GameManager::reflect(registry);
    UIController::reflect(registry);
    vHealthItem::reflect(registry);
    // frontend/, ads/
    MainMenuController::reflect(registry);
    AdsMaster::reflect(registry);
    AmmoSlotHolder::reflect(registry);
    AmmoSlotObject::reflect(registry);
    // demo/: the headless demo scene
    DemoAnnouncer::reflect(registry);
    DemoSpawner::reflect(registry);
    DemoSwitch::reflect(registry);
    // player/
    PlayerScript::reflect(registry);
    SpecialAttackZoneScript::reflect(registry);
    PlayerAttackCheck::reflect(registry);
    PlayerWeaponScript::reflect(registry);
    Player::reflect(registry);
    MeleeAttack_StateScript::reflect(registry);
    PlayerWeaponObject::reflect(registry);
    WS_InventoryItem::reflect(registry);
    WS_InventoryContent::reflect(registry);
    PlayerWeaponButtonManager::reflect(registry);
}

}  // namespace bc
