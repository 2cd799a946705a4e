#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/input/InputRecording.h"

namespace bc {

// Collects every device event an Input applies, with its frame counted from the first recorded frame,
// and writes them as one recording file. Made by Input::startRecording.
class InputRecorder {
  public:
    // `firstFrame`: the world's number of the first frame to record.
    InputRecorder(std::filesystem::path file, std::int64_t firstFrame);

    // Each input phase counts its frame in, events or not.
    void beginFrame(std::int64_t frame);
    // `axis` names the axis of Axis and AxisClear events.
    void record(std::int64_t frame, const InputEvent& event, std::string_view axis);
    bool save(std::string& error);

    const InputRecording& recording() const { return recording_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    std::int64_t first_;
    InputRecording recording_;
};

}  // namespace bc
