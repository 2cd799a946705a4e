/*
 * Looks up one named line of /proc/self/status per call and turns its kB figure into bytes; a
 * missing file, line or number gives 0.
 */
#include "platform/device/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace bc {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::int64_t statusField(const char* name) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long long kb = 0;
    const std::size_t n = std::strlen(name);
    // The colon must follow at once, so a longer field name with the same start does not match.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
            if (std::sscanf(line + n + 1, "%lld", &kb) != 1) kb = 0;
            break;
        }
    std::fclose(f);
    return static_cast<std::int64_t>(kb) * 1024;
}

}  // namespace

std::int64_t ProcessMemory::residentBytes() {
    return statusField("VmRSS");
}

std::int64_t ProcessMemory::residentPeakBytes() {
    return statusField("VmHWM");
}

}  // namespace bc
