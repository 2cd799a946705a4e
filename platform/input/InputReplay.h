#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/data/LoadError.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputTimeline.h"

namespace bc {

// Plays a recording back as a source: the event recorded for frame n goes out in the n-th frame after
// the first poll, so a replayed headless run reaches the recorded run's state.
class InputReplay final : public InputSource {
  public:
    explicit InputReplay(InputRecording recording);
    // Null when the file cannot be read or checked, with the reasons in `errors`.
    static std::unique_ptr<InputReplay> load(const std::filesystem::path& file,
                                             std::vector<LoadError>& errors);

    void poll(std::int64_t frame, Input& input) override;

    // Every event posted and every recorded frame played.
    bool finished() const { return timeline_.finished() && played_ >= frames_; }
    std::int64_t framesPlayed() const { return played_; }
    std::int64_t frames() const { return frames_; }

  private:
    InputTimeline timeline_;
    std::int64_t frames_;
    std::int64_t first_ = -1;
    std::int64_t played_ = 0;
};

}  // namespace bc
