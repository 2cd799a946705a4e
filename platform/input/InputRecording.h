#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/LoadError.h"
#include "platform/input/InputTimeline.h"

namespace bc {

// A run's device events as a JSON file (docs/input-recording.md): frames counted from 0 at the first
// recorded frame, and how many frames the run lasted.
struct InputRecording {
    static constexpr std::string_view kFormat = "bladecity-input";
    static constexpr int kVersion = 1;

    std::int64_t frames = 0;
    std::vector<TimedInputEvent> events;  // frame order

    std::string toJson() const;
    // Written whole to a temporary file beside it, then moved into place; false with the reason.
    bool save(const std::filesystem::path& file, std::string& error) const;

    // Empty on any fault, each named in `errors` by file and JSON path.
    static std::optional<InputRecording> parse(std::string_view json, const std::string& fileName,
                                               std::vector<LoadError>& errors);
    static std::optional<InputRecording> load(const std::filesystem::path& file,
                                              std::vector<LoadError>& errors);
};

}  // namespace bc
