#pragma once

namespace bc {

// Whether a ray, line or sphere cast (or an overlap test) sees trigger volumes.
enum class QueryTriggers { Ignore, Collide };

}  // namespace bc
