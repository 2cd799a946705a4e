/*
 * Turns a pointer position into a physics ray and passes the tap to the object it hits. Listeners
 * are gathered as handles into a reused member list, then called one by one in component order.
 */
#include "platform/input/TapDispatcher.h"

#include "platform/input/Pointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/GuardedCall.h"
#include "platform/scene/World.h"

namespace bc {

TapDispatcher::TapDispatcher(World& world) : world_(world) {}

bool TapDispatcher::tap(const Pointer& pointer, int screenWidth, int screenHeight) {
    PhysicsWorld* physics = world_.service<PhysicsWorld>();
    Camera* camera = Camera::main(world_);
    if (!physics || !camera) return false;
    const Ray ray =
        camera->screenPointToRay(pointer.position.x, pointer.position.y, static_cast<float>(screenWidth),
                                 static_cast<float>(screenHeight));
    RaycastHit hit;
    // A hit that carries no game object counts as a miss, so the loop below can use the object
    // unchecked.
    if (!physics->raycast(ray.origin, ray.direction, camera->farClipPlane, camera->cullingMask, hit,
                          triggers) ||
        !hit.gameObject)
        return false;

    // Listeners first, calls after: a behaviour's onTap may add or remove components on the object.
    listeners_.clear();
    for (const auto& c : hit.gameObject->components()) {
        const ComponentType& t = c->type();
        // The isBehaviour test is what makes the downcast valid; the callback bit keeps components
        // that don't listen for taps out of the list.
        if (t.isBehaviour && (t.callbacks & kOnTap))
            listeners_.emplace_back(static_cast<Behaviour*>(c.get()));
    }
    for (const Handle<Behaviour>& h : listeners_) {
        Behaviour* b = h.get();
        // Checked just before each call, because an earlier listener may have removed or disabled
        // this one.
        if (!b || !b->isActiveAndEnabled()) continue;
        // A failing listener is logged and the others still hear the tap.
        guardedCall("onTap", h, [b] { b->onTap(); });
    }
    // Drops the handles but keeps the vector's capacity for the next tap.
    listeners_.clear();
    return true;
}

}  // namespace bc
