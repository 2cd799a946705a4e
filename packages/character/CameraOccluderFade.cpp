/*
 * Casts lines from the camera to points on the target's body and fades the meshes they meet. Each
 * late update clears the hiding flags, markHiding sets them again through mark, and fade then
 * moves every alpha toward its goal. faded_ also keeps how a shape was drawn before, so an entry
 * must stay until that has been written back.
 */
#include "packages/character/CameraOccluderFade.h"

#include <algorithm>

#include "packages/character/ThirdPersonCamera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr float kStepPast = 0.01f;  // a line goes on this far past a shape it met

bool partOf(const GameObject& o, const GameObject& body) {
    // Walks up the parents, so a hit on a child of the body counts as the body itself.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &body) return true;
    return false;
}

}  // namespace

void CameraOccluderFade::reflect(TypeRegistry& r) {
    using T = CameraOccluderFade;
    r.add<T>()
        .field<&T::target>("target")
        .field<&T::fadedAlpha>("fadedAlpha")
        .field<&T::fadeSpeed>("fadeSpeed")
        .field<&T::occluderMask>("occluderMask")
        .field<&T::sightHeights>("sightHeights");
}

float CameraOccluderFade::fadeOf(const MeshRenderer& shape) const {
    for (const Faded& f : faded_)
        if (f.shape.get() == &shape) return f.alpha;
    return 1.f;
}

GameObject* CameraOccluderFade::targetObject() const {
    if (GameObject* t = target.get()) return t;
    const ThirdPersonCamera* rig = gameObject().getComponent<ThirdPersonCamera>();
    return rig ? rig->target.get() : nullptr;
}

void CameraOccluderFade::onLateUpdate() {
    // Cleared before the lines are cast: with no physics or no target nothing is marked again, and
    // all shapes come back.
    for (Faded& f : faded_)
        f.hiding = false;
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    const GameObject* body = targetObject();
    if (physics && body) {
        const glm::vec3 eye = transform().position();
        const glm::vec3 feet = body->transform().position();
        for (float h : sightHeights)
            markHiding(eye, feet + glm::vec3(0.f, h, 0.f), *body);
    }
    fade(time().unscaledDeltaTime());
}

// Every shape the line meets before it reaches the body, up to kMaxHitsPerLine of them.
void CameraOccluderFade::markHiding(const glm::vec3& from, const glm::vec3& to, const GameObject& body) {
    PhysicsWorld& physics = *world().service<PhysicsWorld>();
    glm::vec3 start = from;
    for (int i = 0; i < kMaxHitsPerLine; ++i) {
        RaycastHit hit;
        if (!physics.linecast(start, to, occluderMask, hit) || !hit.gameObject) return;
        if (partOf(*hit.gameObject, body)) return;
        if (MeshRenderer* shape = hit.gameObject->getComponent<MeshRenderer>()) mark(*shape);
        const glm::vec3 way = to - start;
        const float left = glm::length(way);
        // The next line starts just past the shape: a hit at 2 m moves the start 2.01 m on. If no
        // more than that is left, the end has been reached.
        if (left <= hit.distance + kStepPast) return;
        start += way / left * (hit.distance + kStepPast);
    }
}

void CameraOccluderFade::mark(MeshRenderer& shape) {
    for (Faded& f : faded_)
        if (f.shape.get() == &shape) {
            f.hiding = true;
            return;
        }
    faded_.push_back({Handle<MeshRenderer>(&shape), shape.overrideColor, shape.color, 1.f, true});
    // The colour to fade from is the one drawn now, read before show() switches the override on.
    faded_.back().own = shape.drawColor();
}

void CameraOccluderFade::fade(float dt) {
    // At speed 5 a frame of 0.02 s gives a step of 0.1, so going from 1 to 0.3 takes seven frames.
    // A speed of zero or less gives the whole range in one step.
    const float step = fadeSpeed > 0.f ? fadeSpeed * dt : 1.f;
    for (std::size_t i = 0; i < faded_.size();) {
        Faded& f = faded_[i];
        MeshRenderer* shape = f.shape.get();
        const float goal = f.hiding ? std::clamp(fadedAlpha, 0.f, 1.f) : 1.f;
        f.alpha = f.alpha < goal ? std::min(f.alpha + step, goal) : std::max(f.alpha - step, goal);
        // A shape still hiding the target keeps its entry even at alpha 1, which happens when
        // fadedAlpha is 1.
        if (shape && (f.hiding || f.alpha < 1.f)) {
            show(f);
            ++i;
            continue;
        }
        if (shape) {
            shape->overrideColor = f.ownOverride;
            if (f.ownOverride) shape->color = f.own;
        }
        // The last entry fills the gap and i stays put, so the moved entry gets its turn in this
        // same pass.
        faded_[i] = faded_.back();
        faded_.pop_back();
    }
}

void CameraOccluderFade::show(Faded& f) {
    MeshRenderer& shape = *f.shape.get();
    shape.overrideColor = true;
    // The fade multiplies the shape's own alpha: 0.5 faded to 0.3 is drawn at 0.15.
    shape.color = {f.own.r, f.own.g, f.own.b, f.own.a * f.alpha};
}

void CameraOccluderFade::onDisable() {
    for (Faded& f : faded_)
        if (MeshRenderer* shape = f.shape.get()) {
            shape->overrideColor = f.ownOverride;
            if (f.ownOverride) shape->color = f.own;
        }
    faded_.clear();
}

}  // namespace bc
