#pragma once
#include <spdlog/spdlog.h>

#include "platform/device/Log.h"

namespace bc {

// Captures every level into an empty log for one test, then puts the previous level back, so tests
// neither see each other's lines nor leave the log louder than they found it.
class CapturedLog {
  public:
    CapturedLog() : previous_(spdlog::default_logger()->level()) {
        Log::init(spdlog::level::trace);
        Log::clearCaptured();
    }
    ~CapturedLog() {
        Log::init(previous_);
        Log::clearCaptured();
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

  private:
    spdlog::level::level_enum previous_;
};

}  // namespace bc
