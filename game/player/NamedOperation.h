#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bc {

class GameObject;
class Transform;
struct ComponentType;
struct Operation;

// A call into a component type known by name only (a breakable prop, a collectable): the operation of
// the first component of that type on an object, looked up once per component type met.
class NamedOperation {
  public:
    NamedOperation(std::string_view type, std::string_view operation);

    // Calls it on `o`, passing `subject` to an operation that takes a component (a transform) or an
    // object (the transform's object), or nothing to one that takes no argument. False when `o` has no
    // such component, or its operation takes another kind of argument.
    bool call(GameObject& o, Transform* subject = nullptr);

  private:
    const Operation* operationOf(const ComponentType& type);

    std::string type_;
    std::string operation_;
    std::vector<std::pair<const ComponentType*, const Operation*>>
        seen_;  // a type and its operation, or null
};

}  // namespace bc
