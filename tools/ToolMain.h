#pragma once
#include <cstdio>
#include <exception>

namespace bc::tools {

// Runs a tool's body; what it did not catch (a path the file system refuses, memory) is reported in one
// line naming the tool, and the tool exits 2 rather than aborting.
template <class Body>
int guardedMain(const char* tool, Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unknown failure\n", tool);
    }
    return 2;
}

}  // namespace bc::tools
