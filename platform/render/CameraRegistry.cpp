#include "platform/render/CameraRegistry.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace bc {

CameraRegistry::CameraRegistry(World& world) : world_(world), mainTag_(world.tagId("MainCamera")) {
    world_.setService(this);
}

CameraRegistry::~CameraRegistry() {
    if (world_.service<CameraRegistry>() == this) world_.setService<CameraRegistry>(nullptr);
}

std::shared_ptr<CameraRegistry> CameraRegistry::acquire(World& world) {
    if (CameraRegistry* r = world.service<CameraRegistry>()) return r->shared_from_this();
    return std::make_shared<CameraRegistry>(world);
}

void CameraRegistry::add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraRegistry::remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* CameraRegistry::main() const {
    if (mainTag_ < 0) return nullptr;
    for (Camera* c : cameras_)
        if (c->gameObject().tagId() == mainTag_) return c;
    return nullptr;
}

void CameraRegistry::byDepth(std::vector<Camera*>& out) const {
    // Depth is a plain field that may change any time, so sort on each call: an insertion sort of a
    // handful of cameras, stable, and without allocating once `out` has grown.
    out.assign(cameras_.begin(), cameras_.end());
    for (std::size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        std::size_t j = i;
        for (; j > 0 && out[j - 1]->depth > c->depth; --j)
            out[j] = out[j - 1];
        out[j] = c;
    }
}

}  // namespace bc
