/*
 * Counts hits on a breakable prop. GetDamage is the single entry point: it either wears health
 * down with an effect and a sound, or breaks the prop once health is used up, and isDestroyed then
 * turns later calls away.
 */
#include "game/missions/PropHealth.h"

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/RotationTween.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Reports a prop that would break without moving; GetDamage itself tolerates the missing tween and
// still runs the event.
std::optional<std::string> topples(const Component& c) {
    if (c.gameObject().getComponent<RotationTween>()) return std::nullopt;
    return std::string("the object has no RotationTween: a broken prop does not topple");
}

}  // namespace

void PropHealth::reflect(TypeRegistry& r) {
    r.add<PropHealth>()
        .field<&PropHealth::propHealth>("propHealth")
        .field<&PropHealth::isDestroyed>("isDestroyed")
        .field<&PropHealth::hitSound>("hitSound")
        .field<&PropHealth::hitParticle>("hitParticle")
        .field<&PropHealth::particleOffset>("particleOffset")
        .field<&PropHealth::AfterDestroyed>("AfterDestroyed")
        .op<&PropHealth::GetDamage>("GetDamage")
        .sceneCheck(topples);
}

void PropHealth::GetDamage() {
    if (isDestroyed) return;
    // From 100 the hits leave 75, 50, 25 and 0, and the fifth one breaks the prop without a
    // particle or sound. From 110 the fifth hit leaves -10 - 5 = -15, which the sixth resets to 0.
    if (propHealth > 1.f) {
        propHealth -= kHitDamage;
        // The offset is added along world axes, so it does not turn with the prop; the quaternion,
        // w first, is the identity.
        if (GameObject* particle = hitParticle.get())
            world().instantiate(*particle, transform().position() + particleOffset,
                                glm::quat(1.f, 0.f, 0.f, 0.f));
        if (!hitSound.empty())
            if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(hitSound.path);
    } else if (propHealth <= 0.f) {
        propHealth = 0.f;
        // Set before the event runs, so a listener that calls GetDamage again returns at once.
        isDestroyed = true;
        if (auto* topple = gameObject().getComponent<RotationTween>()) topple->setEnabled(true);
        AfterDestroyed.invoke();
    }
}

}  // namespace bc
