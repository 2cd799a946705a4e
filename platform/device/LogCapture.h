#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/base_sink.h>

namespace bc {

// Keeps the most recent log messages in memory so tools and tests can ask whether a line was written.
// Only the message text is kept: no timestamp or level, so checks do not depend on the console pattern.
class LogCapture final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    explicit LogCapture(std::size_t capacity);

    std::vector<std::string> lines();
    bool contains(std::string_view substring);
    void clear();
    void setCapacity(std::size_t capacity);  // drops the oldest lines if it shrinks
    std::size_t capacity();

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

  private:
    void trimLocked();

    std::size_t capacity_;
    std::deque<std::string> lines_;
};

}  // namespace bc
