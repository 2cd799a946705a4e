#pragma once
#include <cstdint>
#include <string_view>

#include "platform/runtime/Routine.h"
#include "platform/runtime/Scheduler.h"
#include "platform/scene/Component.h"

namespace bc {

class Collider;
class Time;
struct Collision;

// A component that runs: it has an enabled flag, frame callbacks, timed routines and delayed calls.
// Lifecycle: onCreate, onEnable, onStart (before its first frame call), onPhysicsStep, onUpdate,
// onLateUpdate, onDisable, onDestroy. Only the frame callbacks a type overrides are ever dispatched.
class Behaviour : public Component, public RoutineOwner {
  public:
    static ComponentType& staticType();
    const ComponentType& type() const override { return staticType(); }

    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}

    // Contacts, from the physics: trigger volumes and solid collisions of this object's colliders (or of the
    // colliders of the body on this object).
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void onCollisionExit(const Collision& collision) { (void)collision; }
    // The animator's inverse-kinematics pass for one layer.
    virtual void onAnimatorIK(int layer) { (void)layer; }
    // A pointer or touch went down on one of this object's colliders.
    virtual void onTap() {}

    const Time& time() const;

    // Timed routines. Starting on an inactive object does nothing (and logs).
    RoutineId startRoutine(std::string_view name, Routine routine);
    // Starts the routine operation registered under `name` with one argument.
    RoutineId startRoutine(std::string_view name, const Argument& arg = {});
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    std::size_t runningRoutines(std::string_view name) const;

    // Delayed calls of registered operations (no argument), by name, in game time.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float delay, float rate);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;
    bool isInvoking() const { return ownsCalls(); }

  protected:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), RoutineOwner(o), enabled_(o.enabled_) {}

  private:
    friend class World;
    friend class DispatchList;
    bool enabled_ = true;
    bool started_ = false;
    bool live_ = false;  // enabled on an active object: onEnable ran, onDisable has not
    std::int32_t slots_[4] = {-1, -1, -1, -1};
};

namespace detail {
template <class T>
std::uint32_t callbackMask() {
    std::uint32_t m = 0;
    if (!std::is_same_v<decltype(&T::onPhysicsStep), void (Behaviour::*)()>) m |= kOnPhysicsStep;
    if (!std::is_same_v<decltype(&T::onUpdate), void (Behaviour::*)()>) m |= kOnUpdate;
    if (!std::is_same_v<decltype(&T::onLateUpdate), void (Behaviour::*)()>) m |= kOnLateUpdate;
    using TriggerFn = void (Behaviour::*)(Collider&);
    using CollisionFn = void (Behaviour::*)(const Collision&);
    if (!std::is_same_v<decltype(&T::onTriggerEnter), TriggerFn> ||
        !std::is_same_v<decltype(&T::onTriggerStay), TriggerFn> ||
        !std::is_same_v<decltype(&T::onTriggerExit), TriggerFn>)
        m |= kOnTrigger;
    if (!std::is_same_v<decltype(&T::onCollisionEnter), CollisionFn> ||
        !std::is_same_v<decltype(&T::onCollisionExit), CollisionFn>)
        m |= kOnCollision;
    if (!std::is_same_v<decltype(&T::onAnimatorIK), void (Behaviour::*)(int)>) m |= kOnAnimatorIK;
    if (!std::is_same_v<decltype(&T::onTap), void (Behaviour::*)()>) m |= kOnTap;
    return m;
}
}  // namespace detail

}  // namespace bc
