/*
 * Turns load errors into text, one line each, leaving out the path part when a fault concerns the
 * whole file: "a.json: message".
 */
#include "platform/data/LoadError.h"

namespace bc {

std::string LoadError::text() const {
    std::string s = file;
    s += ':';
    if (!path.empty()) {
        s += path;
        s += ':';
    }
    s += ' ';
    s += message;
    return s;
}

std::string describe(const std::vector<LoadError>& errors) {
    std::string s;
    for (const LoadError& e : errors) {
        s += e.text();
        s += '\n';
    }
    return s;
}

}  // namespace bc
