#pragma once
#include <memory>
#include <vector>

#include "platform/render/gl/WorldPanelSource.h"
#include "platform/ui/UiSystem.h"

namespace bc {

class World;

// The world-space canvases' share of the frame. Before drawing (FramePhase::Render, so after the cameras
// have moved in the late update) every one with `faceCamera` set is turned to its camera's rotation: it
// reads square on, and the next frame's pointer hits land where it was drawn. Asked by the renderer for each
// camera (it is the world's WorldPanelSource), it paints the canvases on the layers that camera sees: each
// element on its canvas's plane, images as rects of their colour (straight fills cut, radial ones drawn
// whole), text at its font size in canvas units. Make it after the UI service.
class WorldCanvases final : public WorldPanelSource {
  public:
    explicit WorldCanvases(World& world);
    ~WorldCanvases();
    WorldCanvases(const WorldCanvases&) = delete;
    WorldCanvases& operator=(const WorldCanvases&) = delete;

    // Turns the facing canvases now (the render hook does it every frame).
    void faceCameras();
    void paintPanels(WorldPanelPainter& painter, const Camera& camera) override;

  private:
    World& world_;
    std::shared_ptr<WorldCanvases*> self_;     // what the frame hook reaches this service through
    std::vector<UiSystem::Element> elements_;  // reused every frame
};

}  // namespace bc
