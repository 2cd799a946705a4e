#include "platform/render/Fog.h"

#include <algorithm>
#include <cmath>

namespace bc {

float Fog::visibility(float distance) const {
    if (!enabled) return 1.f;
    const float d = std::max(distance, 0.f);
    float v = 1.f;
    switch (mode) {
        case FogMode::Linear:
            // An end at or before the start is a wall of fog at the start.
            v = end > start ? (end - d) / (end - start) : (d < start ? 1.f : 0.f);
            break;
        case FogMode::Exponential:
            v = std::exp(-density * d);
            break;
        case FogMode::ExponentialSquared: {
            const float x = density * d;
            v = std::exp(-x * x);
            break;
        }
    }
    return std::clamp(v, 0.f, 1.f);
}

}  // namespace bc
