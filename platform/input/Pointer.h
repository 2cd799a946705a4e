#pragma once
#include <glm/glm.hpp>

namespace bc {

// The mouse or one finger, as every behaviour sees it this frame. Pixels, origin at the bottom left.
struct Pointer {
    int id = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};          // moved since the last frame
    glm::vec2 pressPosition{0.f};  // where it went down
    bool held = false;             // down now
    bool down = false;             // went down this frame
    bool up = false;               // went up this frame (the pointer is gone next frame)
    bool takenByUi = false;        // the UI claimed it this frame: no tap reaches the scene
};

}  // namespace bc
