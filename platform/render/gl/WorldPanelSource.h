#pragma once

namespace bc {

class Camera;
class WorldPanelPainter;

// What has flat panels to show in the world (the UI's world-space canvases). Registered as a service of the
// world under this type; the renderer asks it once for every camera it draws, after the camera's scene.
class WorldPanelSource {
  public:
    virtual void paintPanels(WorldPanelPainter& painter, const Camera& camera) = 0;

  protected:
    ~WorldPanelSource() = default;
};

}  // namespace bc
