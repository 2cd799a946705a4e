#pragma once
#include <vector>

#include "platform/ui/UiSystem.h"

namespace bc {

class OverlayPainter;
class World;

// Paints the screen-space canvases of the UI service on the renderer's overlay, each canvas's elements in
// draw order: images as coloured rects (straight fills clip the rect, the radial fill sweeps a pie), text
// through the renderer's text cache, and a minimap display as its camera's texture. World-space canvases
// are not drawn yet.
class UiOverlay {
  public:
    explicit UiOverlay(World& world) : world_(world) {}
    void paint(OverlayPainter& painter, int width, int height);

  private:
    World& world_;
    std::vector<UiSystem::Element> elements_;  // reused every frame
};

}  // namespace bc
