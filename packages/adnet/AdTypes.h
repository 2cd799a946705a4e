#pragma once
#include <string_view>

namespace bc {

// A banner's size in density-independent points, as the ad networks name them.
struct AdSize {
    int width = 320;
    int height = 50;

    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

// Where a banner sits on the screen.
enum class AdPosition : int { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

std::string_view adPositionName(AdPosition p);

}  // namespace bc
