#pragma once
#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"

namespace bc {

class DesktopWindow;

// The window's events, read once a frame in the input phase and posted to the Input as device events.
// Notes when the window was closed, for the loop to stop.
class WindowInput final : public InputSource {
  public:
    explicit WindowInput(DesktopWindow& window) : window_(window) {}
    void poll(std::int64_t frame, Input& input) override;
    bool closed() const { return closed_; }

  private:
    DesktopWindow& window_;
    std::vector<InputEvent> events_;  // reused every frame
    bool closed_ = false;
};

}  // namespace bc
