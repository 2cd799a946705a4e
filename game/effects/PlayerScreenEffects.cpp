/*
 * Drives two full-screen looks, a damage pulse and a blur, through two extra cameras built at
 * start. In the late update each look's strength is worked out from the player's health or from
 * the time until which the player is blinded. The strength is then written to its camera's effect,
 * and that camera is on only while the strength is above zero. A call to `blind` just moves the
 * end time; the blur follows in the next late update.
 */
#include "game/effects/PlayerScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "packages/character/ThirdPersonController.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void PlayerScreenEffects::reflect(TypeRegistry& r) {
    r.add<PlayerScreenEffects>()
        .field<&PlayerScreenEffects::player>("player")
        .field<&PlayerScreenEffects::lowHealth>("lowHealth")
        .field<&PlayerScreenEffects::pulseRate>("pulseRate")
        .field<&PlayerScreenEffects::blurRadius>("blurRadius")
        .field<&PlayerScreenEffects::blurFadeIn>("blurFadeIn")
        .field<&PlayerScreenEffects::blurFadeOut>("blurFadeOut")
        .op<&PlayerScreenEffects::blind>("Blind");
}

Camera* PlayerScreenEffects::view(const char* name, const char* material, float depthStep) {
    const Camera* own = gameObject().getComponent<Camera>();
    GameObject& o = world().createObject(name, &transform());
    Camera& c = o.addComponent<Camera>();
    c.setEnabled(false);
    // The step places the view after this camera: with an own depth of 0, damage sits at 0.25 and
    // blur at 0.5, so the blur also covers the pulse.
    c.depth = (own ? own->depth : 0.f) + depthStep;
    c.cullingMask = 0;  // draws nothing of its own: it grades what the camera drew
    c.clearFlags = CameraClearFlags::Nothing;
    c.imageEffect.material = material;
    return &c;
}

void PlayerScreenEffects::onStart() {
    links_.damage = view("DamageView", "Damage", 0.25f);
    links_.blur = view("BlurView", "Blur", 0.5f);
    links_.damageIntensity = links_.damage->imageEffect.addParameter("intensity");
    links_.blurRadius = links_.blur->imageEffect.addParameter("radius", blurRadius);
    links_.blurAmount = links_.blur->imageEffect.addParameter("amount");
}

void PlayerScreenEffects::onDisable() {
    // The views are objects of their own and would go on drawing, so they are switched off here.
    // The strengths restart from 0, but `blindUntil_` stays, so a blindness still running fades in
    // again once this is enabled.
    show(links_.damage, false);
    show(links_.blur, false);
    damage_ = blur_ = 0.f;
}

void PlayerScreenEffects::blind(float seconds) {
    // The later end wins and times do not add up: 2 s asked at time 10 ends at 12, and 1 s more
    // asked at 10.5 leaves it at 12.
    blindUntil_ = std::max(blindUntil_, time().time() + static_cast<double>(seconds));
}

bool PlayerScreenEffects::blinded() const {
    return time().time() < blindUntil_;
}

void PlayerScreenEffects::show(Camera* v, bool on) {
    if (!v) return;
    // Only while this camera draws: a look over a camera that is off would grade another's picture.
    const Camera* own = gameObject().getComponent<Camera>();
    on = on && own && own->isActiveAndEnabled();
    if (v->enabled() != on) v->setEnabled(on);
}

void PlayerScreenEffects::updateDamage() {
    const ThirdPersonController* p = player.get();
    // Without a player, or with a maximum health of 0, the share counts as 1, full health.
    const float share = p && p->maxHealth > 0.f ? p->currentHealth / p->maxHealth : 1.f;
    damage_ = 0.f;
    // A share of 0 is left out, so the pulse stops when the health is gone.
    if (share > 0.f && share <= lowHealth) {
        // The lower the health, the deeper the pulse; it never quite leaves between beats.
        const float depth = 0.55f + 0.45f * (1.f - share / std::max(lowHealth, 1e-3f));
        const double phase = time().time() * static_cast<double>(pulseRate);
        const float beat = 0.5f - 0.5f * static_cast<float>(std::cos(phase * 6.283185307179586));
        // With `lowHealth` 0.3 and a share of 0.15 the depth is 0.775, and the strength swings
        // between about 0.27 (beat 0) and 0.775 (beat 1).
        damage_ = depth * (0.35f + 0.65f * beat);
    }
    if (links_.damage) links_.damage->imageEffect.setParameter(links_.damageIntensity, damage_);
    show(links_.damage, damage_ > 0.f);
}

void PlayerScreenEffects::updateBlur(float dt) {
    const float target = blinded() ? 1.f : 0.f;
    const float span = target > blur_ ? blurFadeIn : blurFadeOut;
    // A fade time of 0 gives a step of 1, the whole way in one frame. With 0.25 s and a 0.05 s
    // frame the step is 0.2, five frames to full; the min and max below stop it from overshooting.
    const float step = span > 0.f ? dt / span : 1.f;
    blur_ = target > blur_ ? std::min(target, blur_ + step) : std::max(target, blur_ - step);
    if (links_.blur) {
        links_.blur->imageEffect.setParameter(links_.blurAmount, blur_);
        links_.blur->imageEffect.setParameter(links_.blurRadius, blurRadius);
    }
    show(links_.blur, blur_ > 0.f);
}

void PlayerScreenEffects::onLateUpdate() {
    updateDamage();
    updateBlur(time().deltaTime());
}

}  // namespace bc
