#pragma once
#include <cstdint>

namespace bc {

// This process's memory as the system counts it (Linux and Android: /proc/self/status): the resident set
// now and its peak. 0 where the system does not say.
class ProcessMemory {
  public:
    static std::int64_t residentBytes();
    static std::int64_t residentPeakBytes();
};

}  // namespace bc
