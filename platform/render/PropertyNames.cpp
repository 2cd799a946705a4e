/*
 * Interns names as dense ids: an id is the name's index in `names_`, so the first name gets 0, the
 * second 1, and entries are only ever appended.
 */
#include "platform/render/PropertyNames.h"

namespace bc {

int PropertyNames::id(std::string_view name) {
    if (auto it = ids_.find(name); it != ids_.end()) return it->second;
    const int id = static_cast<int>(names_.size());
    names_.emplace_back(name);
    ids_.emplace(names_.back(), id);
    return id;
}

int PropertyNames::find(std::string_view name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? -1 : it->second;
}

std::string_view PropertyNames::name(int id) const {
    // Negative ids, such as the -1 from find(), end here too.
    if (id < 0 || static_cast<std::size_t>(id) >= names_.size()) return {};
    return names_[static_cast<std::size_t>(id)];
}

}  // namespace bc
