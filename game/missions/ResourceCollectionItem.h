#pragma once
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/EventList.h"

namespace bc {

class AudioSource;
class GameManager;
class GameObject;
class Transform;
class TypeRegistry;

// A collectable resource (a tree): the player's melee weapon chops it; when its health runs out it falls
// away from the player, its completion events run and it goes ObjectDisableTime game seconds later.
class ResourceCollectionItem : public Behaviour {
    BC_COMPONENT(ResourceCollectionItem, Behaviour)
  public:
    enum class CollectionItemType : int { Tree = 0, None = 1 };
    static constexpr int kFelledLayer = 24;

    Handle<GameManager> GM;
    CollectionItemType ResourceType = CollectionItemType::Tree;
    int ResourceHealth = 100;
    int DamageAmount = 25;
    float ObjectDisableTime = 5.f;
    AssetRef HitAudio;
    AssetRef FinalHitAudio;
    Handle<GameObject> HitParticle;
    Handle<GameObject> FinalHitParticle;
    Handle<AudioSource> ObjectAudioSource;
    EventList OnCompletionEvents;

    void onStart() override;

    // One hit, at the weapon's place.
    void ApplyHitDamage(Transform* WeaponTransform);
    Routine DisableObject();

    static void reflect(TypeRegistry& r);

  private:
    void fell();
    void sound(const AssetRef& clip);
    void spawn(const Handle<GameObject>& particle, const Transform* at);
};

}  // namespace bc
