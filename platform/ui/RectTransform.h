#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace bc {

class Canvas;

// The rectangle of a UI element, beside its object's Transform. Anchors are fractions of the parent's
// rect (0, 0 its lower left, 1, 1 its upper right); offsetMin and offsetMax move the element's lower-left
// and upper-right corners away from the anchor points, in canvas units. The pivot (fractions of the
// element's own rect) is the point the Transform's local position moves, and its local rotation and scale
// turn and scale about. Sibling order, and so draw order, is the Transform's.
//
// The parent is the nearest object above with a RectTransform or a Canvas (objects without either are
// skipped, their transforms ignored). An element on the canvas's own object covers the canvas whatever
// its anchors say. Rects are cached and worked out again when the element's values, its transform, a
// parent's rect or the canvas change.
class RectTransform final : public Component {
    BC_COMPONENT(RectTransform, Component)
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 offsetMin{-50.f};
    glm::vec2 offsetMax{50.f};
    glm::vec2 pivot{0.5f};
    // Laid out against its canvas's whole rect, whatever its parents, rather than the screen's safe area:
    // a backdrop that must reach the screen's edges (a fade, a pause panel's dimming, a cutscene's bars).
    // It is drawn and takes touches there too; what it holds is laid out in it.
    bool fullScreen = false;

    // The size beyond the anchors' span (the size itself when both anchors are one point).
    glm::vec2 sizeDelta() const { return offsetMax - offsetMin; }
    // Where the pivot sits relative to the anchors' point at the pivot's fractions.
    glm::vec2 anchoredPosition() const { return offsetMin + sizeDelta() * pivot; }
    // Keeps the anchored position.
    void setSizeDelta(const glm::vec2& size);
    // Keeps the size.
    void setAnchoredPosition(const glm::vec2& position);
    void setAnchors(const glm::vec2& min, const glm::vec2& max);
    void setOffsets(const glm::vec2& min, const glm::vec2& max);

    // The element's bounds in canvas units (origin at the canvas's lower left); under a turned element,
    // the box around the turned rect.
    Rect rect() const;
    // The same in screen pixels (origin at the bottom left); empty when off the canvas's camera.
    Rect screenRect() const;
    // The element's own rect, around its pivot, before its transform places it.
    Rect localRect() const;
    // Element units to canvas units (2D affine: translation, rotation, scale).
    const glm::mat3& localToCanvas() const;
    // Whether a point in canvas units falls inside the (possibly turned) element.
    bool containsCanvasPoint(const glm::vec2& p) const;

    Canvas* canvas() const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

    // The frame children are placed in: the owner's own rect and where it sits on the canvas. Walks down
    // the hierarchy (the UI service's hit tests) place each element once under its parent's frame rather
    // than asking up the chain for every element.
    struct Frame {
        const Trackable* owner = nullptr;  // a RectTransform or a Canvas; none: an empty rect at the origin
        Rect rect;
        glm::mat3 toCanvas{1.f};
        std::uint64_t revision = 0;
    };
    static Frame canvasFrame(const Canvas& canvas);
    Frame frame() const;
    // Places the element under its parent's frame, which the caller has just made, and gives its own.
    Frame placeUnder(const Frame& parent) const;
    // containsCanvasPoint with the placement as the last placeUnder left it.
    bool placedContains(const glm::vec2& p) const;

  private:
    struct Inputs {
        glm::vec2 anchorMin, anchorMax, offsetMin, offsetMax, pivot;
        glm::vec3 position, scale;
        glm::quat rotation;
        bool fullScreen;
        bool operator==(const Inputs&) const = default;
    };
    struct Placement {
        glm::mat3 toCanvas{1.f};
        glm::mat3 fromCanvas{1.f};
        bool invertible = true;  // false when scaled to nothing (a closed panel): it takes no pointer
        Rect local;
        Rect bounds;
    };
    const Placement& placement() const;
    void place(const Frame& parent) const;
    Inputs inputs() const;

    mutable Placement placed_;
    mutable Inputs used_{};
    mutable HandleBase parent_;  // the parent the placement was made under: a RectTransform or a Canvas
    mutable std::uint64_t parentRevision_ = 0;
    mutable std::uint64_t revision_ = 0;
    mutable bool placedOnce_ = false;
};

}  // namespace bc
