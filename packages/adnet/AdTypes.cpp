/*
 * Gives each banner position a short readable name, which the test screen prints in its banner
 * labels. The views point at string literals, so they stay valid for the whole run.
 */
#include "packages/adnet/AdTypes.h"

namespace bc {

std::string_view adPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top-left";
        case AdPosition::TopRight: return "top-right";
        case AdPosition::BottomLeft: return "bottom-left";
        case AdPosition::BottomRight: return "bottom-right";
        case AdPosition::Center: return "center";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

}  // namespace bc
