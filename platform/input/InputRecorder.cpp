#include "platform/input/InputRecorder.h"

#include <algorithm>

namespace bc {

InputRecorder::InputRecorder(std::filesystem::path file, std::int64_t firstFrame)
    : file_(std::move(file)), first_(firstFrame) {
    recording_.events.reserve(1024);
}

void InputRecorder::beginFrame(std::int64_t frame) {
    recording_.frames = std::max(recording_.frames, frame - first_ + 1);
}

void InputRecorder::record(std::int64_t frame, const InputEvent& event, std::string_view axis) {
    TimedInputEvent t{std::max<std::int64_t>(frame - first_, 0), event, std::string(axis)};
    t.event.axis = -1;  // ids belong to this run's Input; the name travels
    recording_.events.push_back(std::move(t));
}

bool InputRecorder::save(std::string& error) {
    // An event stamped for a frame that never came (the screen set just before stopping) still counts.
    if (!recording_.events.empty())
        recording_.frames = std::max(recording_.frames, recording_.events.back().frame + 1);
    return recording_.save(file_, error);
}

}  // namespace bc
