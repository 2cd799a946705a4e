#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace bc {

// Lets maps keyed by std::string be searched with a string_view, without making a string per lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace bc
