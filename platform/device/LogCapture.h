#pragma once
#include <cstddef>
#include <cstdint>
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
    // How many messages have come in since the capture began (dropped and cleared ones too): a point
    // to count from.
    std::uint64_t written();
    // The kept lines containing `substring` among those that came after point `since`; `complete` says
    // whether every one of those is still kept (none dropped or cleared since).
    std::size_t countSince(std::string_view substring, std::uint64_t since, bool* complete);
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
    std::uint64_t written_ = 0;
};

}  // namespace bc
