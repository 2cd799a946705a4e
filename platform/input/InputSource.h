#pragma once
#include <cstdint>

namespace bc {

class Input;

// Where device events come from: the desktop runtime (keyboard, mouse, gamepad, touch), a script in a
// test or scenario, a recording played back. Polled once a frame in the input phase; what it posts to
// the Input then is applied in that same frame.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // `frame` is the frame's number as Time::framesBegun() counts it during the frame (the first is 1).
    virtual void poll(std::int64_t frame, Input& input) = 0;
};

}  // namespace bc
