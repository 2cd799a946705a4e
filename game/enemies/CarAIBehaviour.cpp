/*
 * Halts and releases a traffic car as tagged objects enter and leave its trigger. Both events pass
 * the same tag check, then act on the path follower, the counter and the horn. The counter is only
 * kept, never read for a decision here.
 */
#include "game/enemies/CarAIBehaviour.h"

#include <algorithm>

#include "packages/paths/WaypointFollower.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void CarAIBehaviour::reflect(TypeRegistry& r) {
    r.add<CarAIBehaviour>()
        .field<&CarAIBehaviour::playersEnemisAndPedds>("playersEnemisAndPedds")
        .field<&CarAIBehaviour::follower>("follower");
}

void CarAIBehaviour::onStart() {
    // A follower set beforehand stays only if the object has no parent; otherwise the parent's
    // replaces it.
    if (const Transform* parent = transform().parent())
        follower = parent->gameObject().getComponent<WaypointFollower>();
}

bool CarAIBehaviour::tracked(const Collider& other) {
    if (!links_.found) {
        links_.found = true;
        // The loop is bounded by the size of `tags`, so this list and that array must change
        // length together.
        const char* names[] = {"Player", "Pedestrian", "Enemy", "Delivery", "PlayerCar"};
        for (std::size_t i = 0; i < links_.tags.size(); ++i)
            links_.tags[i] = world().tagId(names[i]);
    }
    const int tag = other.gameObject().tagId();
    // Slots can hold -1, so a negative tag is turned away before the search, where it could match
    // one.
    return tag >= 0 && std::find(links_.tags.begin(), links_.tags.end(), tag) != links_.tags.end();
}

void CarAIBehaviour::horn(bool on) {
    if (AudioSource* a = gameObject().getComponent<AudioSource>()) a->setEnabled(on);
}

void CarAIBehaviour::onTriggerEnter(Collider& other) {
    if (!tracked(other)) return;
    if (WaypointFollower* f = follower.get()) f->Pause();
    ++playersEnemisAndPedds;
    horn(true);
}

void CarAIBehaviour::onTriggerExit(Collider& other) {
    if (!tracked(other)) return;
    --playersEnemisAndPedds;
    // Any one leaving lets the car go, whoever else is still in front.
    if (WaypointFollower* f = follower.get()) f->Resume();
    horn(false);
}

}  // namespace bc
