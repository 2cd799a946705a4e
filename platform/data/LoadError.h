#pragma once
#include <string>
#include <vector>

namespace bc {

// One fault in a data file: which file, where in it (a JSON pointer such as
// /objects/2/components/0/fields/speed; empty for the file as a whole) and what was expected.
struct LoadError {
    std::string file;
    std::string path;
    std::string message;

    // "scenes/Level01.json:/objects/2/components/0/fields/speed: expected a number, got \"fast\""
    std::string text() const;
    bool operator==(const LoadError&) const = default;
};

// Every error's text, one a line: what tools print and what the game shows.
std::string describe(const std::vector<LoadError>& errors);

}  // namespace bc
