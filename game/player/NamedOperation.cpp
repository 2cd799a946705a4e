/*
 * Calls an operation on an object's component when both are known only by name, passing the
 * subject in the form the operation takes. Lookups are remembered per component type, so the name
 * comparison is done once for each type met.
 */
#include "game/player/NamedOperation.h"

#include "platform/scene/Argument.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

NamedOperation::NamedOperation(std::string_view type, std::string_view operation)
    : type_(type), operation_(operation) {}

const Operation* NamedOperation::operationOf(const ComponentType& type) {
    for (const auto& [t, op] : seen_)
        if (t == &type) return op;
    const Operation* op = type.name == type_ ? type.findOperation(operation_) : nullptr;
    // Null results are stored too, so types that do not match are not searched again.
    seen_.emplace_back(&type, op);
    return op;
}

// The first live component with the operation decides the outcome: if the subject is missing or of
// the wrong type, the call fails without trying later components. True means the operation was
// invoked, not that it succeeded.
bool NamedOperation::call(GameObject& o, Transform* subject) {
    for (const auto& c : o.components()) {
        if (c->destroying()) continue;
        const Operation* op = operationOf(c->type());
        if (!op) continue;
        switch (op->arg) {
            case ArgKind::None:
                op->invoke(*c, *op, Argument::none());
                return true;
            case ArgKind::Component:
                // An operation without an argType takes the Transform unchecked; otherwise
                // Transform must be that type or derive from it.
                if (!subject || (op->argType && !Transform::staticType().isA(*op->argType))) return false;
                op->invoke(*c, *op, Argument::component(subject));
                return true;
            case ArgKind::Object:
                if (!subject) return false;
                op->invoke(*c, *op, Argument::object(&subject->gameObject()));
                return true;
            default:
                return false;
        }
    }
    return false;
}

}  // namespace bc
