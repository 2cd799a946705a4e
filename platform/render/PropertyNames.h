#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/NameHash.h"

namespace bc {

// Material property names as small numbers: looked up once, then every get and set is a compare of ints.
// One table per material library; ids stay valid for its life and across all its materials.
class PropertyNames {
  public:
    // The name's id, made on first use.
    int id(std::string_view name);
    // -1 when the name has never been used.
    int find(std::string_view name) const;
    // Empty for an id the table never gave.
    std::string_view name(int id) const;
    std::size_t size() const { return names_.size(); }

  private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids_;
};

}  // namespace bc
