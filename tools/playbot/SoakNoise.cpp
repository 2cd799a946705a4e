/*
 * Presses a key or a pointer at random through the Input it holds and releases it at the next
 * call, keeping what is down in members in between.
 */
#include "tools/playbot/SoakNoise.h"

#include <glm/vec2.hpp>

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"

namespace bc {

namespace {

// A finger of its own, apart from the ones the bot and the HUD use.
constexpr int kPointer = 7;

}  // namespace

void SoakNoise::frame() {
    // Releases come before the roll, so a key drawn twice running goes up before it goes down
    // again.
    if (keyDown_) {
        input_.post(InputEvent::keyUp(key_));
        keyDown_ = false;
    }
    if (pointerDown_) {
        input_.post(InputEvent::pointerUp(kPointer, at_));
        pointerDown_ = false;
    }
    // 0 presses a key, 1 the pointer, 2 to 59 nothing: about one press in 30 frames.
    std::uniform_int_distribution<int> roll(0, 59);
    const int r = roll(random_);
    if (r == 0) {
        key_ = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random_)];
        input_.post(InputEvent::keyDown(key_));
        keyDown_ = true;
        ++inputs_;
    } else if (r == 1) {
        std::uniform_real_distribution<float> x(0.f, static_cast<float>(input_.screenWidth()));
        std::uniform_real_distribution<float> y(0.f, static_cast<float>(input_.screenHeight()));
        at_ = {x(random_), y(random_)};
        input_.post(InputEvent::pointerDown(kPointer, at_));
        pointerDown_ = true;
        ++inputs_;
    }
}

}  // namespace bc
