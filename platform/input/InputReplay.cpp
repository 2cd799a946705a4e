/*
 * Feeds a loaded recording to an Input, shifting the frame numbers so that the first poll counts
 * as frame 0.
 */
#include "platform/input/InputReplay.h"

namespace bc {

InputReplay::InputReplay(InputRecording recording)
    : timeline_(std::move(recording.events)), frames_(recording.frames) {}

std::unique_ptr<InputReplay> InputReplay::load(const std::filesystem::path& file,
                                               std::vector<LoadError>& errors) {
    auto r = InputRecording::load(file, errors);
    if (!r) return nullptr;
    return std::make_unique<InputReplay>(std::move(*r));
}

void InputReplay::poll(std::int64_t frame, Input& input) {
    // A first poll at frame 5 makes 5 the base, so frame 7 delivers recorded frame 2 and counts
    // three played.
    if (first_ < 0) first_ = frame;
    const std::int64_t relative = frame - first_;
    played_ = relative + 1;
    timeline_.deliver(relative, input);
}

}  // namespace bc
