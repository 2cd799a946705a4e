#pragma once
#include <optional>

#include "platform/render/MeshDetail.h"

namespace bc {

// What the game's graphics setting asks of the renderer, read each frame: whether cameras draw their
// full-screen image effects, and a mesh detail level used everywhere instead of the one picked by
// distance (none: by distance). The engine's services own one; the game changes it at run time.
// Without this service (tools, the renderer's own tests) the renderer draws its plain look: a flat sky,
// Lambert shading straight to the screen's colours, no textures and no shadows.
struct RenderQuality {
    bool imageEffects = true;
    std::optional<MeshDetail> meshDetail;
    // The sun's shadow maps (cascaded, soft edges), for lights and meshes that cast them.
    bool shadows = true;
    int shadowMapSize = 1024;  // texels a side, per cascade
    // The finished look: the sky dome, textured materials with specular light, tone mapping to the
    // screen's gamma (the high level; the low one keeps the plain look).
    bool finishedLook = true;
    // Corners darkened from the picture's depth (with the finished look only).
    bool ambientOcclusion = true;
};

}  // namespace bc
