#pragma once

namespace bc {

// How fog thickens with distance: linearly between a start and an end distance, or exponentially with a
// density (squared: a clear zone near the eye, then quickly thick).
enum class FogMode : int { Linear, Exponential, ExponentialSquared };

}  // namespace bc
