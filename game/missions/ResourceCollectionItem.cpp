/*
 * Lets a resource be chopped down. onStart binds the manager and the audio source, and
 * ApplyHitDamage then takes health off at each hit with a sound and a particle. The hit that
 * brings health to 0 or less also calls fell, which makes the object a pushed physics body, and
 * starts DisableObject, which runs the completion events and later switches the object off.
 */
#include "game/missions/ResourceCollectionItem.h"

#include "game/core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void ResourceCollectionItem::reflect(TypeRegistry& r) {
    using R = ResourceCollectionItem;
    r.enumeration<CollectionItemType>("ResourceCollectionItem.CollectionItemType",
                                      {{"Tree", 0}, {"None", 1}});
    r.add<R>()
        .field<&R::ResourceType>("ResourceType")
        .field<&R::ResourceHealth>("ResourceHealth")
        .field<&R::DamageAmount>("DamageAmount")
        .field<&R::ObjectDisableTime>("ObjectDisableTime")
        .field<&R::HitAudio>("HitAudio")
        .field<&R::FinalHitAudio>("FinalHitAudio")
        .field<&R::HitParticle>("HitParticle")
        .field<&R::FinalHitParticle>("FinalHitParticle")
        .field<&R::OnCompletionEvents>("OnCompletionEvents")
        .op<&R::ApplyHitDamage>("ApplyHitDamage")
        .op<&R::DisableObject>("DisableObject");
}

void ResourceCollectionItem::onStart() {
    if (GameManager* gm = GameManager::find(world())) GM = Handle<GameManager>(gm);
    ObjectAudioSource = Handle<AudioSource>(gameObject().getComponent<AudioSource>());
}

// The source was looked up once in onStart; with no clip or no source the hit is silent but still
// counts.
void ResourceCollectionItem::sound(const AssetRef& clip) {
    if (clip.empty()) return;
    if (AudioSource* source = ObjectAudioSource.get()) source->playOneShot(clip.path);
}

// Needs both a template and a place, so a null weapon transform means no particle while the damage
// stands.
void ResourceCollectionItem::spawn(const Handle<GameObject>& particle, const Transform* at) {
    GameObject* original = particle.get();
    if (!original || !at) return;
    world().instantiate(*original, at->position(), at->rotation());
}

// With 100 health and 25 damage the hits leave 75, 50, 25 and 0, so the fourth fells it. That last
// hit plays both the normal and the final effects.
void ResourceCollectionItem::ApplyHitDamage(Transform* WeaponTransform) {
    ResourceHealth -= DamageAmount;
    sound(HitAudio);
    spawn(HitParticle, WeaponTransform);
    if (ResourceHealth > 0) return;
    fell();
    sound(FinalHitAudio);
    spawn(FinalHitParticle, WeaponTransform);
    startRoutine("DisableObject", DisableObject());
}

// Untagged and on its own layer, so no weapon hits it again; pushed over away from the player.
void ResourceCollectionItem::fell() {
    gameObject().setTag("Untagged");
    gameObject().setLayer(kFelledLayer);
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    // A missing body is added; an existing one has its drag and mass overwritten below all the
    // same.
    if (!body) body = &gameObject().addComponent<Rigidbody>();
    body->drag = 1.5f;
    body->angularDrag = 0.1f;
    body->mass = 100.f;
    const GameManager* gm = GM.get();
    const GameObject* player = gm ? gm->player.get() : nullptr;
    // Without a player there is no direction to push in, so the body is left to physics alone.
    if (!player) return;
    const glm::vec3 item = transform().position();
    const glm::vec3 from = player->transform().position();
    // Points from the player to the item on the ground plane; the height difference is left out
    // and y comes from the item's forward vector. An item at x 5 and a player at x 3 give d.x = 2.
    const glm::vec3 d{item.x - from.x, transform().forward().y, item.z - from.z};
    // A velocity change ignores mass, so d.x = 2 adds 4 units per second whatever the body weighs.
    // The vector is not normalised: a hit from further away pushes harder.
    body->addForce(2.f * d, ForceMode::VelocityChange);
    body->addRelativeForce(d, ForceMode::Impulse);
}

Routine ResourceCollectionItem::DisableObject() {
    // Invoked before the wait, so completion counts when the item falls and not when it
    // disappears.
    OnCompletionEvents.invoke();
    co_await wait::seconds(ObjectDisableTime);
    gameObject().setActive(false);
}

}  // namespace bc
