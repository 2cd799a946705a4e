/*
 * Works out which part of an image shows for its fill settings, and where a sprite fits inside a
 * rect. Both fill queries read the amount through fill(), so the raw field may hold a value out of
 * range.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

// The fill origins of the radial sweep: bottom, right, top, left.
constexpr glm::vec2 kRadialOrigins[4] = {{0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}};

}  // namespace

float Image::clampFill(float amount) {
    // NaN fails every comparison and would slip through the clamp, so it is caught first.
    return std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

float Image::fill() const {
    return clampFill(fillAmount);
}

bool Image::filledAt(const glm::vec2& point) const {
    const float f = fill();
    if (f <= 0.f) return false;
    // The strict tests below would leave out the far edge, where the coordinate is 1.
    if (f >= 1.f) return true;
    switch (fillMethod) {
        case ImageFillMethod::Horizontal:
            return (fillOrigin == 1 ? 1.f - point.x : point.x) < f;
        case ImageFillMethod::Vertical:
            return (fillOrigin == 1 ? 1.f - point.y : point.y) < f;
        case ImageFillMethod::Radial360: {
            const glm::vec2 v = point - glm::vec2(0.5f);
            // The exact centre has no angle, so it shows at any fill above zero.
            if (v.x == 0.f && v.y == 0.f) return true;
            const glm::vec2 o = kRadialOrigins[fillOrigin >= 0 && fillOrigin < 4 ? fillOrigin : 0];
            // The angle from the origin direction, counter-clockwise, in [0, 360).
            float ccw = glm::degrees(std::atan2(o.x * v.y - o.y * v.x, glm::dot(o, v)));
            if (ccw < 0.f) ccw += 360.f;
            // From the bottom, a point straight to the right lies 90 degrees counter-clockwise, so
            // 270 clockwise: a half fill shows it only when the sweep runs counter-clockwise.
            const float swept = fillClockwise ? (ccw == 0.f ? 0.f : 360.f - ccw) : ccw;
            return swept < f * 360.f;
        }
    }
    return true;
}

Rect Image::filledRect(const Rect& r) const {
    const float f = fill();
    Rect out = r;
    switch (fillMethod) {
        case ImageFillMethod::Horizontal:
            if (fillOrigin == 1)
                out.min.x = r.max.x - r.width() * f;
            else
                out.max.x = r.min.x + r.width() * f;
            break;
        case ImageFillMethod::Vertical:
            if (fillOrigin == 1)
                out.min.y = r.max.y - r.height() * f;
            else
                out.max.y = r.min.y + r.height() * f;
            break;
        case ImageFillMethod::Radial360:
            break;
    }
    return out;
}

Rect Image::drawRect(const Rect& r, float spriteAspect) const {
    if (!preserveAspect || !(spriteAspect > 0.f) || !std::isfinite(spriteAspect) || r.empty()) return r;
    glm::vec2 size = r.size();
    // The tighter side decides: in a 100 by 100 rect, aspect 2 gives 100 by 50 and aspect 0.5
    // gives 50 by 100.
    if (spriteAspect > size.x / size.y)
        size.y = size.x / spriteAspect;
    else
        size.x = size.y * spriteAspect;
    const glm::vec2 c = r.center();
    return {c - size * 0.5f, c + size * 0.5f};
}

}  // namespace bc
