/*
 * Turns reported shots and hits into short-lived effects. ShotFired casts a ray to find the
 * tracer's end and calls SurfaceHit when it meets something that is not a character; BodyHit is
 * left to the caller, so bodies throw no sparks. Sparks, dust, blood and flash go through place,
 * which copies a cached template and schedules the copy's destruction. Tracers are a fixed ring of
 * boxes reused in turn and faded by onUpdate. onEnable publishes the instance for find and makes
 * the boxes, so it must run before a tracer can be drawn.
 */
#include "game/effects/CombatFeedback.h"

#include <glm/gtc/quaternion.hpp>

#include "game/effects/HitFlash.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

Handle<CombatFeedback>& current() {
    static Handle<CombatFeedback> level;
    return level;
}

constexpr float kEffectLife = 2.f;  // a template whose particles loop (or that has none) goes after this

// A rotation whose forward (+Z) is `facing`.
glm::quat facingRotation(const glm::vec3& facing) {
    const float len = glm::length(facing);
    // Written as a negation so that a NaN length also ends in the identity rotation.
    if (!(len > 1e-6f)) return {1.f, 0.f, 0.f, 0.f};
    const glm::vec3 f = facing / len;
    // For a nearly vertical facing, world up would be almost parallel to it and the look rotation
    // ill-defined, so X serves as up.
    const glm::vec3 up = std::abs(f.y) > 0.99f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
    return glm::quatLookAtLH(f, up);
}

}  // namespace

void CombatFeedback::reflect(TypeRegistry& r) {
    using T = CombatFeedback;
    r.add<T>()
        .field<&T::muzzleFlash>("muzzleFlash")
        .field<&T::sparks>("sparks")
        .field<&T::dust>("dust")
        .field<&T::blood>("blood")
        .field<&T::tracerColor>("tracerColor")
        .field<&T::tracerWidth>("tracerWidth")
        .field<&T::tracerTime>("tracerTime")
        .field<&T::range>("range")
        .field<&T::hitFlashTime>("hitFlashTime");
}

CombatFeedback* CombatFeedback::find() {
    return current().get();
}

void CombatFeedback::onEnable() {
    current() = Handle<CombatFeedback>(this);
    makeTracers();
}

void CombatFeedback::onDisable() {
    // Another instance may have taken the slot since, and then it keeps it.
    if (current().get() == this) current().reset();
    for (const Handle<MeshRenderer>& t : live_.tracers)
        if (MeshRenderer* m = t.get()) m->setEnabled(false);
}

void CombatFeedback::makeTracers() {
    for (Handle<MeshRenderer>& t : live_.tracers) {
        // Boxes that still exist are kept, so switching the component on again makes no
        // duplicates.
        if (t) continue;
        GameObject& o = world().createObject("Tracer");
        o.transform().setParent(&transform(), false);
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.mesh = PrimitiveMesh::Box;
        m.setMaterial(std::string(MaterialLibrary::kUnlit));
        m.overrideColor = true;
        m.castShadows = false;
        m.setEnabled(false);
        t = Handle<MeshRenderer>(&m);
    }
}

const MeshRenderer* CombatFeedback::lastTracer() const {
    return live_.lastTracer < 0 ? nullptr : live_.tracers[static_cast<std::size_t>(live_.lastTracer)].get();
}

void CombatFeedback::onUpdate() {
    const float dt = time().deltaTime();
    for (std::size_t i = 0; i < live_.tracers.size(); ++i) {
        if (live_.tracerLeft[i] <= 0.f) continue;
        live_.tracerLeft[i] -= dt;
        if (MeshRenderer* m = live_.tracers[i].get()) {
            // Alpha falls linearly with the time left: with 0.035 of 0.07 seconds left, 0.9
            // becomes 0.45. The floor of 1e-4 avoids dividing by zero.
            m->color.a = tracerColor.a * std::max(live_.tracerLeft[i] / std::max(tracerTime, 1e-4f), 0.f);
            if (live_.tracerLeft[i] <= 0.f) m->setEnabled(false);
        }
    }
}

void CombatFeedback::tracer(const glm::vec3& from, const glm::vec3& to) {
    const int i = live_.nextTracer;
    live_.nextTracer = (i + 1) % kTracers;
    MeshRenderer* m = live_.tracers[static_cast<std::size_t>(i)].get();
    const float length = glm::distance(from, to);
    if (!m || !(length > 1e-4f)) return;
    Transform& t = m->transform();
    // The box is centred halfway and stretched along its local z: for a 10 unit shot the centre
    // lies 5 units from the muzzle and the z scale is 10.
    t.setPosition((from + to) * 0.5f);
    t.setRotation(facingRotation(to - from));
    t.setLocalScale({tracerWidth, tracerWidth, length});
    m->color = tracerColor;
    m->setEnabled(true);
    live_.tracerLeft[static_cast<std::size_t>(i)] = tracerTime;
    live_.lastTracer = i;
}

void CombatFeedback::ShotFired(const glm::vec3& muzzle, const glm::vec3& direction, const GameObject* shooter,
                               bool drawFlash) {
    const float len = glm::length(direction);
    if (!(len > 1e-6f)) return;
    const glm::vec3 dir = direction / len;
    ++live_.counts.shots;
    if (drawFlash) place(muzzleFlash, live_.flash, muzzle, dir);
    // Stands when nothing is hit or there is no physics, so the tracer then runs the full range.
    glm::vec3 end = muzzle + dir * range;
    // A shooter on layer 3 gives the mask ~(1 << 3), every layer but that one; layer 0, or no
    // shooter, gives -1, which has every layer's bit set.
    if (PhysicsWorld* physics = world().service<PhysicsWorld>()) {
        // Past the shooter's own layer when it has one (the player's); a line that starts inside a capsule
        // does not meet it anyway.
        const int mask = shooter && shooter->layer() != 0 ? ~(1 << shooter->layer()) : -1;
        RaycastHit hit;
        if (physics->raycast(muzzle, dir, range, mask, hit)) {
            end = hit.point;
            const GameObject* o = hit.gameObject;
            const bool body = o && (o->tag() == "Enemy" || o->tag() == "Player" || o->tag() == "Pedestrian");
            if (!body) SurfaceHit(hit.point, hit.normal);
        }
    }
    tracer(muzzle, end);
}

void CombatFeedback::SurfaceHit(const glm::vec3& point, const glm::vec3& normal) {
    ++live_.counts.surfaceHits;
    place(sparks, live_.sparks, point + normal * 0.02f, normal);
    place(dust, live_.dust, point + normal * 0.05f, normal);
}

void CombatFeedback::BodyHit(GameObject& victim, bool bleeds) {
    ++live_.counts.bodyHits;
    HitFlash* flash = victim.getComponent<HitFlash>();
    if (!flash) {
        flash = &victim.addComponent<HitFlash>();
        // Set only when the component is first added, so a HitFlash already on the victim keeps
        // its own duration.
        flash->duration = hitFlashTime;
    }
    flash->Flash();
    if (!bleeds) return;
    ++live_.counts.bloods;
    place(blood, live_.blood, victim.transform().position() + glm::vec3(0.f, 1.3f, 0.f), victim.transform().forward());
}

void CombatFeedback::place(const AssetRef& asset, Cache& cache, const glm::vec3& at, const glm::vec3& facing) {
    const GameObject* original = templateOf(asset, cache);
    if (!original) return;
    GameObject& made = world().instantiate(*original, at, facingRotation(facing));
    made.setActive(true);
    const ParticleSystem* p = made.getComponentInChildren<ParticleSystem>(true);
    // A system that does not loop is kept until its last particle can have died: a duration of 0.5
    // with a start lifetime of 1 gives 1.5 seconds.
    world().destroy(made, p && !p->loop ? p->duration + p->startLifetime : kEffectLife);
}

const GameObject* CombatFeedback::templateOf(const AssetRef& asset, Cache& cache) const {
    if (asset.empty()) return nullptr;
    // A failed load is remembered too, so a missing template is not asked for on every shot; a
    // changed path loads afresh.
    if (cache.tried && cache.path == asset.path) return cache.made.get();
    SceneLoader* loader = world().service<SceneLoader>();
    cache.tried = true;
    cache.path = asset.path;
    cache.made = Handle<GameObject>(loader ? loader->loadTemplate(asset.path) : nullptr);
    return cache.made.get();
}

}  // namespace bc
