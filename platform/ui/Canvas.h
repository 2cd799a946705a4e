#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/device/ScreenInsets.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Rect.h"

namespace bc {

enum class CanvasRenderMode : int {
    ScreenSpace,  // over the whole screen, above the 3D view
    WorldSpace,   // a flat panel on its scene object (shop offers, health bars), seen through a camera
};

enum class CanvasScaleMode : int {
    ConstantPixelSize,    // one canvas unit is one pixel
    ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};

// The root of a UI hierarchy. Its elements (RectTransforms below it) are laid out in canvas units.
// Screen space: the canvas covers the screen; with ScaleWithScreenSize one unit is `scaleFactor()`
// pixels, where the factor blends the width and height ratios to the reference resolution in log space
// (match 0 follows the width, 1 the height, 0.5 the geometric mean). World space: the canvas is its own
// RectTransform's size (or the reference resolution without one), one unit one local unit of its object,
// centred on the object at its pivot.
// Canvases draw in sortingOrder (higher on top); screen-space canvases draw over world-space ones.
class Canvas final : public Behaviour {
    BC_COMPONENT(Canvas, Behaviour)
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.f, 720.f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    // World space: the camera its pointer hits and screen rects are seen through (empty: the main camera).
    Handle<Camera> worldCamera;
    // World space: turned each frame, before drawing, to that camera's rotation, so that it reads square on
    // from wherever it is seen (a sign floating over a stand).
    bool faceCamera = false;

    // Pixels per canvas unit for the current screen (1 in world space and at constant pixel size).
    float scaleFactor() const;
    // The screen in pixels: set here, else the UI service's (the input's), else the reference resolution.
    glm::vec2 screenSize() const;
    // For tests and tools; a zero size goes back to the input's.
    void setScreenSize(const glm::vec2& pixels) { screenOverride_ = pixels; }
    // The canvas's own rect in canvas units: from (0, 0) to its size.
    Rect rect() const;
    // Where its elements are laid out: a screen-space canvas's rect less the screen's safe insets (the UI
    // service's), the whole rect otherwise. The canvas's own element and its children's anchors are of it.
    Rect safeRect() const;
    glm::vec2 size() const { return rect().max; }

    // Changes whenever the canvas's rect or scale does, so element rects cached against it can tell.
    std::uint64_t revision() const;

    // Canvas units to world space (world space canvases; screen space maps units to the screen plane at z 0).
    glm::vec3 canvasToWorld(const glm::vec2& p) const;
    // The same as a matrix of the plane (canvas x, y, 0) to world space; world space canvases only.
    glm::mat4 canvasToWorldMatrix() const;
    // The camera a world-space canvas is seen through, or null.
    Camera* eventCamera() const;
    // Where a screen pixel lands on the canvas, in canvas units; false when it misses the canvas plane
    // (world space without a camera, or looking away from it).
    bool screenToCanvas(const glm::vec2& pixel, glm::vec2& out) const;
    // Canvas units to screen pixels; false when the point is behind the camera.
    bool canvasToScreen(const glm::vec2& p, glm::vec2& out) const;

    // The canvas this object belongs to: the nearest one at or above it.
    static Canvas* of(const GameObject& object);

    void onEnable() override;
    void onDisable() override;

  private:
    struct Layout {
        glm::vec2 screen{-1.f};
        glm::vec2 reference{0.f};
        glm::vec2 ownSize{0.f};
        glm::vec2 pivot{0.f};
        float match = -1.f;
        ScreenInsets insets;
        CanvasRenderMode mode = CanvasRenderMode::ScreenSpace;
        CanvasScaleMode scale = CanvasScaleMode::ScaleWithScreenSize;
        bool operator==(const Layout&) const = default;
    };
    void refresh() const;

    glm::vec2 screenOverride_{0.f};
    mutable Layout layout_;
    mutable float scale_ = 1.f;
    mutable Rect rect_;
    mutable Rect safe_;
    mutable std::uint64_t revision_ = 0;
};

}  // namespace bc
