#pragma once
#include <cstdint>

namespace bc {

// The city fight's sanity counts. The workload plugs one into its world as a service, so the hunters
// reach it the way game components reach any service, and a run without it counts nothing.
struct CityFightTotals {
    std::int64_t sights = 0;       // clear lines of sight, one per hunter per physics step
    std::int64_t hits = 0;         // attacks that found the player within reach
    std::int64_t contacts = 0;     // a hunter's reach volume entering the player's capsule
    std::int64_t failedPaths = 0;  // path queries that found no path (the hunter keeps its last one)

    bool operator==(const CityFightTotals&) const = default;
};

}  // namespace bc
