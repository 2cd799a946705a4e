#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/input/InputSource.h"
#include "platform/input/InputTimeline.h"

namespace bc {

// Device events written ahead by tests and the scenario runner, each for a frame numbered as
// Time::framesBegun() counts it during the frame (a new world's first frame is 1). An event for a frame
// already gone goes out with the next frame.
class ScriptedInput final : public InputSource {
  public:
    ScriptedInput& pressKey(KeyCode key, std::int64_t frame);
    ScriptedInput& releaseKey(KeyCode key, std::int64_t frame);
    // An outside value for a named axis (the axis is declared if it is new), then its withdrawal.
    ScriptedInput& setAxis(std::string axis, float value, std::int64_t frame);
    ScriptedInput& clearAxis(std::string axis, std::int64_t frame);
    ScriptedInput& moveStick(GamepadAxis stick, float value, std::int64_t frame);
    ScriptedInput& pointerDown(int pointer, glm::vec2 position, std::int64_t frame);
    ScriptedInput& pointerMove(int pointer, glm::vec2 position, std::int64_t frame);
    ScriptedInput& pointerUp(int pointer, glm::vec2 position, std::int64_t frame);
    ScriptedInput& resizeScreen(int width, int height, std::int64_t frame);
    ScriptedInput& add(std::int64_t frame, const InputEvent& event, std::string axis = {});

    void poll(std::int64_t frame, Input& input) override;
    bool finished() const { return timeline_.finished(); }

  private:
    InputTimeline timeline_;
};

}  // namespace bc
