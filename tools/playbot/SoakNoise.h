#pragma once
#include <array>
#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"

namespace bc {

class Input;

// The soak's extra inputs: beside the bot's own, now and then a game key tapped or a finger put down and
// lifted somewhere on the screen, drawn from a seeded generator so that a soak's run can be repeated.
class SoakNoise {
  public:
    SoakNoise(Input& input, std::uint32_t seed) : input_(input), random_(seed) {}

    // Once a frame: lifts what the last frame pressed, and maybe presses something new.
    void frame();
    std::uint64_t inputs() const { return inputs_; }

  private:
    static constexpr std::array<KeyCode, 8> kKeys = {KeyCode::C, KeyCode::E, KeyCode::F, KeyCode::I,
                                                     KeyCode::J, KeyCode::R, KeyCode::Q, KeyCode::Space};
    Input& input_;
    std::mt19937 random_;
    bool keyDown_ = false;
    KeyCode key_ = KeyCode::C;
    bool pointerDown_ = false;
    glm::vec2 at_{0.f, 0.f};
    std::uint64_t inputs_ = 0;
};

}  // namespace bc
