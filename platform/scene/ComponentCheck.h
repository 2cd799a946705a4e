#pragma once
#include <optional>
#include <string>

namespace bc {

class Component;
class HandleBase;

// What a component check may ask of the file being loaded: where a component reference of the checked
// component will point once the file is built (its targets are made and filled, not yet in any world).
class CheckedReferences {
  public:
    // The component the reference will point at; null when it is empty, names an object only, or its
    // target is not made by this file.
    virtual const Component* target(const HandleBase& reference) const = 0;

  protected:
    ~CheckedReferences() = default;
};

// What a component check found wrong: the field at fault (the error points at the value that set it) and
// what a designer should read.
struct CheckFault {
    std::string field;
    std::string message;
};

// A rule of one component type about its own values, beyond what each value's kind says (a list that must
// start with a certain entry, two fields that must agree). The loader runs the rules of every component of
// a file that is otherwise clean, before anything is built; a fault is a load error naming the object, the
// file and the JSON path. Runs on the loading thread: it reads the component and touches nothing else.
using ComponentCheck = std::optional<CheckFault> (*)(const Component& component,
                                                     const CheckedReferences& refs);

}  // namespace bc
