/*
 * Enters the game's own component types in a type registry, one after another, through a single
 * function. Each component class describes itself in a static reflect function, which is called
 * here on the class, so no component object is needed. The advertising types come in through a
 * registration function of their own. The function keeps no state: what it does ends up in the
 * registry the caller passes in.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/core/AmmoSlotHolder.h"
#include "game/core/AmmoSlotObject.h"
#include "game/core/Bomb.h"
#include "game/core/DamageIndicator.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyScript.h"
#include "game/core/PickUpItem.h"
#include "game/core/SaveWarning.h"
#include "game/core/UIController.h"
#include "game/core/vHealthItem.h"
#include "game/demo/DemoAnnouncer.h"
#include "game/demo/DemoSpawner.h"
#include "game/demo/DemoSwitch.h"
#include "game/effects/BlastEffect.h"
#include "game/effects/BlindingSmoke.h"
#include "game/effects/CameraShaker.h"
#include "game/effects/CaptureScreen.h"
#include "game/effects/Clay_Shader.h"
#include "game/effects/CombatFeedback.h"
#include "game/effects/DisableAllMeshes.h"
#include "game/effects/FogDensity.h"
#include "game/effects/HitFlash.h"
#include "game/effects/MoveMe.h"
#include "game/effects/PlayerScreenEffects.h"
#include "game/effects/Radar.h"
#include "game/effects/Rotate_Axis.h"
#include "game/effects/ShakeCamera.h"
#include "game/effects/SingletonEnvironment.h"
#include "game/effects/miniCameraScript.h"
#include "game/effects/streetLight.h"
#include "game/enemies/BombExp.h"
#include "game/enemies/BombExplosion.h"
#include "game/enemies/CarAIBehaviour.h"
#include "game/enemies/CarLights.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/EnemyHealthBarScript.h"
#include "game/enemies/FireZone.h"
#include "game/enemies/GenericExplosion.h"
#include "game/enemies/HandToHandCombat.h"
#include "game/enemies/HealthManager.h"
#include "game/enemies/HitCheck.h"
#include "game/enemies/MeleeWeapons.h"
#include "game/enemies/Missile.h"
#include "game/enemies/MissileTank.h"
#include "game/enemies/Nodes.h"
#include "game/enemies/PedestrianBehaviour.h"
#include "game/enemies/PedestrianFlee.h"
#include "game/enemies/PedestrianManager.h"
#include "game/enemies/PlayerDetected.h"
#include "game/enemies/PooledTrack.h"
#include "game/enemies/RangedWeapons.h"
#include "game/enemies/RunCirclesNavMesh.h"
#include "game/enemies/TankAI.h"
#include "game/enemies/TankDetect.h"
#include "game/enemies/TrafficPool.h"
#include "game/enemies/WeaponScript.h"
#include "game/enemies/enemyInSight.h"
#include "game/frontend/CameraDrift.h"
#include "game/frontend/MainMenuController.h"
#include "game/frontend/MenuFocus.h"
#include "game/frontend/PlayUIAnim.h"
#include "game/frontend/RotateLoading.h"
#include "game/frontend/SC_Manager.h"
#include "game/frontend/VersionLabel.h"
#include "game/frontend/VolumeSettings.h"
#include "game/frontend/hintLoading.h"
#include "game/frontend/loading.h"
#include "game/missions/AutoType.h"
#include "game/missions/CutSceneManager_New.h"
#include "game/missions/CutsceneCamera.h"
#include "game/missions/DestroyObjectCollision.h"
#include "game/missions/DisableMe.h"
#include "game/missions/DynamicObjectsZone.h"
#include "game/missions/MyCutsceneScript.h"
#include "game/missions/OnTrigger.h"
#include "game/missions/PlayAnimationScript.h"
#include "game/missions/PropHealth.h"
#include "game/missions/ResourceCollectionItem.h"
#include "game/missions/Training.h"
#include "game/missions/TriggerActionEvents.h"
#include "game/missions/TriggerActionScript.h"
#include "game/missions/TriggerActionScript_Old.h"
#include "game/player/AimMarker.h"
#include "game/player/DesktopControls.h"
#include "game/player/HeldWeaponReadout.h"
#include "game/player/MeleeAttack_StateScript.h"
#include "game/player/NinjaBlades.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponObject.h"
#include "game/player/PlayerWeaponScript.h"
#include "game/player/ProjectilePrefab.h"
#include "game/player/RW_SpecialAttackManager.h"
#include "game/player/RangeThrowAttack_StateScript.h"
#include "game/player/SpecialAttackZoneScript.h"
#include "game/player/WS_InventoryContent.h"
#include "game/player/WS_InventoryItem.h"
#include "game/player/WeaponIcon.h"
#include "game/vehicles/Buoyancy.h"
#include "game/vehicles/CarDoorButton.h"
#include "game/vehicles/CarStop.h"
#include "game/vehicles/EnterCar.h"
#include "game/vehicles/EnterRaft.h"
#include "game/vehicles/FollowCamera.h"
#include "game/vehicles/RaftController.h"
#include "game/vehicles/VehiclePlayerAnimator.h"
#include "game/vehicles/WaterSurface.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

// A new game component needs two edits here, the include of its header above and a reflect call
// below; the include alone compiles but registers nothing. The caller owns the registry, and a
// second registry has to be filled by a second call. Platform types are not covered: the animation
// types, for one, have registerAnimationTypes, which the figure benchmark calls on its own
// registry. Keep one call per type, as it is now. The group headings are for the reader and have
// no effect on what is registered.
void registerGameTypes(TypeRegistry& registry) {
    // core/: the level's hub and its HUD
    GameManager::reflect(registry);
    UIController::reflect(registry);
    DamageIndicator::reflect(registry);
    // The spelling, small first letter included, is the C++ class name, here and for loading,
    // hintLoading, enemyInSight, streetLight and miniCameraScript; a change of case would not
    // compile.
    vHealthItem::reflect(registry);
    MoneyScript::reflect(registry);
    SaveWarning::reflect(registry);
    PickUpItem::reflect(registry);
    // frontend/, ads/
    MainMenuController::reflect(registry);
    PlayUIAnim::reflect(registry);
    CameraDrift::reflect(registry);
    MenuFocus::reflect(registry);
    loading::reflect(registry);
    hintLoading::reflect(registry);
    RotateLoading::reflect(registry);
    SC_Manager::reflect(registry);
    VolumeSettings::reflect(registry);
    VersionLabel::reflect(registry);
    // The one call that passes the registry on to another registration function: a new advertising
    // type belongs in that function, not in this list.
    registerAdsTypes(registry);
    // These two live in core/, although they are registered after the front end's types.
    AmmoSlotHolder::reflect(registry);
    AmmoSlotObject::reflect(registry);
    // demo/: the headless demo scene
    DemoAnnouncer::reflect(registry);
    DemoSpawner::reflect(registry);
    DemoSwitch::reflect(registry);
    // vehicles/: getting in and out of cars
    EnterCar::reflect(registry);
    CarDoorButton::reflect(registry);
    CarStop::reflect(registry);
    VehiclePlayerAnimator::reflect(registry);
    // missions/: the level's zones, props and conversation text
    AutoType::reflect(registry);
    DestroyObjectCollision::reflect(registry);
    DisableMe::reflect(registry);
    DynamicObjectsZone::reflect(registry);
    OnTrigger::reflect(registry);
    PropHealth::reflect(registry);
    ResourceCollectionItem::reflect(registry);
    TriggerActionEvents::reflect(registry);
    TriggerActionScript::reflect(registry);
    // A type of its own beside TriggerActionScript. Registering one does not cover the other, so
    // both calls stay as long as both classes are in use.
    TriggerActionScript_Old::reflect(registry);
    // missions/: cutscenes and the training level's targets
    CutSceneManager_New::reflect(registry);
    CutsceneCamera::reflect(registry);
    // The cutscene classes are registered one by one; the manager's call above enters only the
    // manager as far as this list goes, so a new cutscene class needs its own line.
    MyCutsceneScript::reflect(registry);
    PlayAnimationScript::reflect(registry);
    Training::reflect(registry);
    // player/
    PlayerScript::reflect(registry);
    DesktopControls::reflect(registry);  // the desktop's keys and mouse beside the touch HUD
    HeldWeaponReadout::reflect(registry);
    AimMarker::reflect(registry);
    WeaponIcon::reflect(registry);
    SpecialAttackZoneScript::reflect(registry);
    PlayerAttackCheck::reflect(registry);
    PlayerWeaponScript::reflect(registry);
    // Player and PlayerScript are two separate classes with separate headers, and both are
    // registered in this group.
    Player::reflect(registry);
    MeleeAttack_StateScript::reflect(registry);
    PlayerWeaponObject::reflect(registry);
    WS_InventoryItem::reflect(registry);
    // The inventory's content and its item are separate types too, each with its own call.
    WS_InventoryContent::reflect(registry);
    PlayerWeaponButtonManager::reflect(registry);
    ProjectilePrefab::reflect(registry);
    RangeThrowAttack_StateScript::reflect(registry);
    NinjaBlades::reflect(registry);
    RW_SpecialAttackManager::reflect(registry);
    // Declared in enemies/, though it is registered with the player's types; look for its header
    // there.
    GenericExplosion::reflect(registry);
    // enemies/: tanks, rockets and explosives; effects/: the camera shake
    TankAI::reflect(registry);
    TankDetect::reflect(registry);
    Missile::reflect(registry);
    MissileTank::reflect(registry);
    // Comes from core/, while BombExp and BombExplosion below come from enemies/. The three names
    // are close but stand for three classes, so check which one is meant before changing a line.
    Bomb::reflect(registry);
    BombExp::reflect(registry);
    BombExplosion::reflect(registry);
    // From here to ShakeCamera the types come from effects/, except FireZone, which is in
    // enemies/. CameraShaker and ShakeCamera are two different classes, not one registered twice.
    CameraShaker::reflect(registry);
    CombatFeedback::reflect(registry);
    HitFlash::reflect(registry);
    BlastEffect::reflect(registry);
    FireZone::reflect(registry);
    ShakeCamera::reflect(registry);
    // enemies/: perception, weapons and health
    PlayerDetected::reflect(registry);
    enemyInSight::reflect(registry);
    HandToHandCombat::reflect(registry);
    HitCheck::reflect(registry);
    MeleeWeapons::reflect(registry);
    // WeaponScript is the enemies' class; the player's counterpart by name, PlayerWeaponScript, is
    // registered with the player's types. Neither call stands in for the other.
    WeaponScript::reflect(registry);
    RangedWeapons::reflect(registry);
    HealthManager::reflect(registry);
    EnemyHealthBarScript::reflect(registry);
    // enemies/: the enemy controller
    EnemyAI_Alternate::reflect(registry);
    // enemies/: city life (traffic, the conveyor pool, pedestrians, patrols)
    CarAIBehaviour::reflect(registry);
    CarLights::reflect(registry);
    Nodes::reflect(registry);
    PedestrianBehaviour::reflect(registry);
    PedestrianFlee::reflect(registry);
    PedestrianManager::reflect(registry);
    // The traffic and pedestrian types share one group, but each is still entered by itself:
    // TrafficPool's call below does not replace this one.
    PooledTrack::reflect(registry);
    RunCirclesNavMesh::reflect(registry);
    TrafficPool::reflect(registry);
    // effects/: the camera's looks and the lights (clay, per-camera fog, street lamps, hurt and blinded)
    Clay_Shader::reflect(registry);
    FogDensity::reflect(registry);
    // The level benchmark finds streetLight and Clay_Shader components by their static type. It
    // enables or disables the Clay_Shader itself, but for a street lamp it switches the Light on
    // the same object and leaves the streetLight component enabled.
    streetLight::reflect(registry);
    PlayerScreenEffects::reflect(registry);
    BlindingSmoke::reflect(registry);
    // effects/: the radar and minimap, and the small scene utilities
    Radar::reflect(registry);
    miniCameraScript::reflect(registry);
    CaptureScreen::reflect(registry);
    Rotate_Axis::reflect(registry);
    DisableAllMeshes::reflect(registry);
    SingletonEnvironment::reflect(registry);
    MoveMe::reflect(registry);
    // vehicles/: the raft, the water it floats on and its chase camera
    WaterSurface::reflect(registry);
    // The raft's types are registered apart from the car types above, although both sets come from
    // vehicles/. A new vehicle component can join either group.
    Buoyancy::reflect(registry);
    RaftController::reflect(registry);
    EnterRaft::reflect(registry);
    FollowCamera::reflect(registry);
}

}  // namespace bc
