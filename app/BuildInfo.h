#pragma once
#include <string>

namespace bc {

// What this build is: the project's version (from CMake) and the commit it was built from (12 digits,
// "-dirty" with uncommitted changes, "unknown" outside a git checkout). Written at build time.
struct BuildInfo {
    static const char* version();
    static const char* commit();
    // "0.1.0 (3f2c1a9e0b7d)"
    static std::string describe() { return std::string(version()) + " (" + commit() + ")"; }
};

}  // namespace bc
