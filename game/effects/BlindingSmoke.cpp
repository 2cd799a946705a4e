/*
 * While its particle system plays, checks every frame whether the player is within `radius` and,
 * if so, calls blind on the main camera's screen effects. The call repeats each frame the player
 * stays inside, passing `linger` each time.
 */
#include "game/effects/BlindingSmoke.h"

#include <glm/glm.hpp>

#include "game/effects/PlayerScreenEffects.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void BlindingSmoke::reflect(TypeRegistry& r) {
    r.add<BlindingSmoke>().field<&BlindingSmoke::radius>("radius").field<&BlindingSmoke::linger>("linger");
}

void BlindingSmoke::onUpdate() {
    const ParticleSystem* smoke = gameObject().getComponent<ParticleSystem>();
    if (!smoke || !smoke->isPlaying()) return;
    // The tag search runs on the first playing frame and again whenever the handle no longer
    // resolves, so a player who appears later is still found.
    if (!looked_ || !player_.get()) {
        looked_ = true;
        player_ = Handle<GameObject>(world().findWithTag("Player"));
    }
    const GameObject* p = player_.get();
    if (!p || glm::length(p->transform().position() - transform().position()) > radius) return;
    Camera* eye = Camera::main(world());
    if (auto* effects = eye ? eye->gameObject().getComponent<PlayerScreenEffects>() : nullptr) effects->blind(linger);
}

}  // namespace bc
