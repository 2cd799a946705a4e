/*
 * Connects a behaviour to its world's scheduler and to the operations registered on its type.
 * Routines and delayed calls are filed under the behaviour as their RoutineOwner, which is how
 * they are later stopped or queried by name. Operations named by a string are resolved through
 * type() when the request is made, and a refused request is logged and dropped.
 */
#include "platform/scene/Behaviour.h"

#include <spdlog/spdlog.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/GuardedCall.h"
#include "platform/scene/World.h"

namespace bc {

ComponentType& Behaviour::staticType() {
    static ComponentType t = [] {
        ComponentType c;
        c.name = "Behaviour";
        c.base = &Component::staticType();
        c.isBehaviour = true;
        c.addOperation(Operation{
            .name = "SetEnabled",
            .arg = ArgKind::Bool,
            .invoke = [](Component& self, const Operation&,
                         const Argument& a) { static_cast<Behaviour&>(self).setEnabled(a.b); },
            .params = {ArgKind::Bool},
            .paramTypes = {nullptr},
            .invokeArgs =
                [](Component& self, const Operation& op, std::span<const Argument> args) {
                    // An empty list becomes a default Argument whose b is false, so SetEnabled
                    // without arguments disables.
                    op.invoke(self, op, args.empty() ? Argument{} : args[0]);
                },
        });
        c.reflected = true;
        return c;
    }();
    return t;
}

// The flag changes before the world is told. While detached, only the flag is kept.
void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (attached()) world().setEnabled(*this, on);
}

// Needs an attached component, because gameObject() dereferences the owner pointer.
bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

const Time& Behaviour::time() const {
    return world().time();
}

RoutineId Behaviour::startRoutine(std::string_view name, Routine routine) {
    if (!gameObject().activeInHierarchy() || destroying()) {
        spdlog::warn("routine \"{}\" not started: \"{}\" is inactive", name, gameObject().name());
        return {};
    }
    // The routine runs up to its first wait inside this call, so its effects can be visible before
    // the id is returned.
    return world().scheduler().start(*this, name, std::move(routine));
}

// The id is empty on every path, even after the operation was invoked, so it cannot tell success
// from refusal.
RoutineId Behaviour::startRoutine(std::string_view name, const Argument& arg) {
    const Operation* op = type().findOperation(name);
    if (!op || !op->routine) {
        spdlog::error("{} has no routine \"{}\"", type().name, name);
        return {};
    }
    if (!gameObject().activeInHierarchy()) {
        spdlog::warn("routine \"{}\" not started: \"{}\" is inactive", name, gameObject().name());
        return {};
    }
    op->invokeArgs(*this, *op, std::span<const Argument>(&arg, 1));
    return {};
}

void Behaviour::stopRoutine(std::string_view name) {
    world().scheduler().stop(*this, name);
}
void Behaviour::stopRoutine(RoutineId id) {
    world().scheduler().stop(id);
}
void Behaviour::stopAllRoutines() {
    world().scheduler().stopAll(*this);
}
std::size_t Behaviour::runningRoutines(std::string_view name) const {
    return world().scheduler().running(*this, name);
}

namespace {
// The scheduler calls this when a delay runs out. The downcast holds because invokeRepeating
// passes a Behaviour as owner, along with the Operation as op. The operation receives an Argument
// of kind None, so one that reads a number sees 0.
void callOperation(RoutineOwner& owner, const void* op) {
    auto& self = static_cast<Behaviour&>(owner);
    const auto* o = static_cast<const Operation*>(op);
    guardedCall("delayed call", o->name, self, [&] { o->invoke(self, *o, Argument{}); });
}
}  // namespace

// A rate of 0 makes it a single call.
void Behaviour::invoke(std::string_view operation, float delay) {
    invokeRepeating(operation, delay, 0.f);
}

void Behaviour::invokeRepeating(std::string_view operation, float delay, float rate) {
    const Operation* op = type().findOperation(operation);
    if (op && op->arity() > 1) {
        spdlog::error("{}.{} takes {}: a delayed call passes none", type().name, operation,
                      argumentsText(*op));
        return;
    }
    if (!op || !op->invoke) {
        spdlog::error("{} has no operation \"{}\" to call later", type().name, operation);
        return;
    }
    // The scheduler keeps op as a bare pointer until the call fires, so the Operation must stay at
    // that address.
    world().scheduler().schedule(*this, operation, delay, &callOperation, op, rate);
}

void Behaviour::cancelInvoke(std::string_view operation) {
    world().scheduler().cancel(*this, operation);
}
void Behaviour::cancelInvoke() {
    world().scheduler().cancelAll(*this);
}
bool Behaviour::isInvoking(std::string_view operation) const {
    return world().scheduler().isPending(*this, operation);
}

}  // namespace bc
