/*
 * Maps a label's alignment to fractions of its rect.
 */
#include "platform/ui/Text.h"

namespace bc {

glm::vec2 Text::alignmentPoint() const {
    const int a = static_cast<int>(alignment);
    if (a < 0 || a > static_cast<int>(TextAlignment::LowerRight)) return {0.f, 1.f};
    // MiddleRight is 5: column 2, row 1, giving (1, 0.5).
    return {static_cast<float>(a % 3) * 0.5f, 1.f - static_cast<float>(a / 3) * 0.5f};
}

}  // namespace bc
