#pragma once

namespace bc {

// What a camera clears before it draws: the sky, a solid colour, only depth (overlays), or nothing.
enum class CameraClearFlags : int { Skybox, SolidColor, Depth, Nothing };

}  // namespace bc
