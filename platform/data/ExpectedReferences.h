#pragma once
#include <string>
#include <vector>

namespace bc {

class World;

// The references a scene was expected to set and left empty (fields registered with `expected()`): an
// empty object or component reference, an empty asset path, or an empty list. The operation that needs
// such a field does nothing at run time; the validator warns about it.
class ExpectedReferences {
  public:
    // One line per empty field: "Object/Path: Type.field is left empty". Objects in creation order,
    // inactive ones included.
    static std::vector<std::string> emptyIn(const World& world);
};

}  // namespace bc
