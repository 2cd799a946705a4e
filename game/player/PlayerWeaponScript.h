#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class AudioSource;
class GameManager;
class GameObject;
class Text;
class Transform;
class TypeRegistry;

// A ranged or throwable slot weapon on the player. A ranged one shoots along its aim without end: a hit on
// an enemy hurts when "Enemy" is among its tags, anything else is only in the way. A throwable one throws
// its object as the inventory's throwables do.
class PlayerWeaponScript : public Behaviour {
    BC_COMPONENT(PlayerWeaponScript, Behaviour)
  public:
    std::vector<std::string> enemyTags;
    int damage = 0;
    AssetRef fireSound;
    int maxRounds = 0;  // full count; the shop refills `roundLeft` to it
    int roundLeft = 0;  // rounds or throwables left
    Handle<GameObject> muzzleFlash;
    Handle<GameObject> hitMark;
    AssetRef projectileWeapon_prefab;  // a template: what a slot throwable throws
    Handle<Transform> fireRaycastOrigin;
    int ThrowAnim_ID = 0;
    int WeaponShootAnim_ID = 0;
    AssetRef weaponSprite;  // the HUD's picture
    bool isAvailable = false;

  private:
    Handle<GameManager> gm;
    Handle<AudioSource> audiosource;

  public:
    // The muzzle flash shows this long after each shot.
    static constexpr float kFlashTime = 0.08f;

    void onStart() override;

    // One shot: sound, flash, a ray along fireRaycastOrigin; one round less. With none left nothing fires.
    void Fire();
    // Throws projectileWeapon_prefab from fireRaycastOrigin at a target `distance` away.
    void ThrowBladeAttack(float distance);
    void HideMuzzleFlash();

    static void reflect(TypeRegistry& r);

  private:
    void findLinks();
    Text* hudText(bool gun) const;
    bool hurtsEnemies() const;

    // Looked up once: a copy looks again.
    struct Names {
        bool found = false;
        int enemyTag = -1;
        int shotMask = 0;
        Handle<GameObject> thrownTemplate;
        std::string thrownPath;
        bool thrownTried = false;
    };
    FreshOnCopy<Names> names_;
};

}  // namespace bc
