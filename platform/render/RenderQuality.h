#pragma once
#include <optional>

#include "platform/render/MeshDetail.h"

namespace bc {

// What the game's graphics setting asks of the renderer, read each frame: whether cameras draw their
// full-screen image effects, and a mesh detail level used everywhere instead of the one picked by
// distance (none: by distance). The engine's services own one; the game changes it at run time.
struct RenderQuality {
    bool imageEffects = true;
    std::optional<MeshDetail> meshDetail;
};

}  // namespace bc
