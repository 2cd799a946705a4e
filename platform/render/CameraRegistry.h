#pragma once
#include <memory>
#include <vector>

namespace bc {

class Camera;
class World;

// The enabled cameras of one world, shared by them: made when the first camera is enabled, gone with the
// last, and found through the world's services meanwhile. Internal to the cameras.
class CameraRegistry : public std::enable_shared_from_this<CameraRegistry> {
  public:
    explicit CameraRegistry(World& world);
    ~CameraRegistry();
    CameraRegistry(const CameraRegistry&) = delete;
    CameraRegistry& operator=(const CameraRegistry&) = delete;

    static std::shared_ptr<CameraRegistry> acquire(World& world);

    void add(Camera& camera);
    void remove(Camera& camera);
    Camera* main() const;
    void byDepth(std::vector<Camera*>& out) const;

  private:
    World& world_;
    int mainTag_;
    std::vector<Camera*> cameras_;  // enable order; every one is live (onDisable takes it out)
};

}  // namespace bc
