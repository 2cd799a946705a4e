#pragma once
#include <string>
#include <string_view>

namespace bc {

class Component;
struct Field;

// One designer value as JSON text, both ways, in the same notation as scene files: what the debug overlay
// and the scenario runner read and set. References are written and read as paths from the top of the
// hierarchy ({"ref": "Canvas/Panel"}), settled against the component's world.
class FieldCodec {
  public:
    static std::string fieldToJson(Component& component, const Field& field);
    // Leaves the field as it was and says why when the text does not fit it.
    static bool setFieldFromJson(Component& component, const Field& field, std::string_view jsonText,
                                 std::string* error);
};

}  // namespace bc
