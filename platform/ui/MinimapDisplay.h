#pragma once
#include <string>

#include "platform/render/Camera.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

// Shows a camera's picture in the element's rect: the renderer draws the texture the camera renders into
// (its targetTexture, which should match textureName) while the display is enabled on an active object and
// the camera draws (enabled on an active object: a camera switched off leaves no stale picture behind).
// The player switches it on and off with Toggle when it is switchable.
class MinimapDisplay final : public Behaviour {
    BC_COMPONENT(MinimapDisplay, Behaviour)
  public:
    Handle<Camera> camera;
    std::string textureName = "MinimapTexture";
    bool switchable = true;

    // Whether the renderer should draw it now: enabled on an active object with a live camera that draws.
    bool showing() const {
        const Camera* c = camera.get();
        return isActiveAndEnabled() && c && c->isActiveAndEnabled();
    }

    void Toggle() {
        if (switchable) setEnabled(!enabled());
    }
    void SetShown(bool on) {
        if (switchable) setEnabled(on);
    }
};

}  // namespace bc
