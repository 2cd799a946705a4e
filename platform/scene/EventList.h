#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Argument.h"

namespace bc {

class GameObject;
struct ComponentType;
struct Operation;

// One designer action: call an operation on a target object, or on the first component of a type there,
// with one fixed argument. Built-in actions on the object itself: "SetActive" (bool).
struct EventAction {
    Handle<GameObject> target;
    const ComponentType* component = nullptr;  // null: the object itself
    std::string operation;
    const Operation* op = nullptr;  // resolved when the list is loaded
    Argument argument;
};

// An ordered list of designer actions, run in order. A target that is gone makes its action do nothing.
class EventList {
  public:
    std::vector<EventAction> actions;

    void invoke() const;
    bool empty() const { return actions.empty(); }
    std::size_t size() const { return actions.size(); }

    // The operations on the object itself that event lists may call.
    static bool isObjectOperation(std::string_view name, ArgKind* arg = nullptr);
};

}  // namespace bc
