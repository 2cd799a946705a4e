/*
 * Runs a list of designer actions in order, skipping each one whose target, component or operation
 * cannot be found.
 */
#include "platform/scene/EventList.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/GuardedCall.h"

namespace bc {

bool EventList::isObjectOperation(std::string_view name, ArgKind* arg) {
    if (name == "SetActive") {
        if (arg) *arg = ArgKind::Bool;
        return true;
    }
    return false;
}

void EventList::invoke() const {
    // An action must not add to or remove from this same list while it runs, as that would
    // invalidate the loop's iterators.
    for (const EventAction& a : actions) {
        GameObject* target = a.target.get();
        if (!target) continue;
        if (!a.component) {
            if (a.operation == "SetActive") target->setActive(a.argument.b);
            continue;
        }
        Component* c = target->getComponent(*a.component);
        // Without an operation resolved at load, the name is looked up on the component's actual
        // type.
        const Operation* op = a.op ? a.op : c ? c->type().findOperation(a.operation) : nullptr;
        if (!c || !op || !op->invoke) continue;
        guardedCall("event", a.operation, *c, [&] { op->invoke(*c, *op, a.argument); });
    }
}

}  // namespace bc
