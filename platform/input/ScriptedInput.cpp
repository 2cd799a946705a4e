/*
 * Queues input events ahead of time and hands them to Input frame by frame. Each helper builds one
 * event and passes it through add, which stores it in the timeline with its frame and an axis
 * name, empty unless given, and returns the same object so that calls can be chained. Nothing
 * reaches Input before poll.
 */
#include "platform/input/ScriptedInput.h"

namespace bc {

ScriptedInput& ScriptedInput::add(std::int64_t frame, const InputEvent& event, std::string axis) {
    timeline_.add({frame, event, std::move(axis)});
    return *this;
}

ScriptedInput& ScriptedInput::pressKey(KeyCode key, std::int64_t frame) {
    return add(frame, InputEvent::keyDown(key));
}

ScriptedInput& ScriptedInput::releaseKey(KeyCode key, std::int64_t frame) {
    return add(frame, InputEvent::keyUp(key));
}

ScriptedInput& ScriptedInput::setAxis(std::string axis, float value, std::int64_t frame) {
    // The event carries -1 where an axis id would go; the axis is identified by the name stored
    // beside it.
    return add(frame, InputEvent::axisSet(-1, value), std::move(axis));
}

ScriptedInput& ScriptedInput::clearAxis(std::string axis, std::int64_t frame) {
    return add(frame, InputEvent::axisCleared(-1), std::move(axis));
}

ScriptedInput& ScriptedInput::moveStick(GamepadAxis stick, float value, std::int64_t frame) {
    return add(frame, InputEvent::stickMoved(stick, value));
}

ScriptedInput& ScriptedInput::pointerDown(int pointer, glm::vec2 position, std::int64_t frame) {
    return add(frame, InputEvent::pointerDown(pointer, position));
}

ScriptedInput& ScriptedInput::pointerMove(int pointer, glm::vec2 position, std::int64_t frame) {
    return add(frame, InputEvent::pointerMoved(pointer, position));
}

ScriptedInput& ScriptedInput::pointerUp(int pointer, glm::vec2 position, std::int64_t frame) {
    return add(frame, InputEvent::pointerUp(pointer, position));
}

ScriptedInput& ScriptedInput::resizeScreen(int width, int height, std::int64_t frame) {
    return add(frame, InputEvent::screenResized(width, height));
}

// The timeline decides what is due; this only passes on the frame number.
void ScriptedInput::poll(std::int64_t frame, Input& input) {
    timeline_.deliver(frame, input);
}

}  // namespace bc
