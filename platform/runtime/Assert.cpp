#include "platform/runtime/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace bc::detail {

// Straight to stderr, whatever the log's level or sinks: the program stops here.
void assertionFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s (assertion %s does not hold)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace bc::detail
