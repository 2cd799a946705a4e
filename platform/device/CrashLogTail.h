#pragma once
#include <cstddef>
#include <mutex>

#include <spdlog/sinks/base_sink.h>

namespace bc {

// The last log lines, kept where a crash handler can read them: a fixed ring of fixed-size lines in static
// memory, filled by this sink and written out with nothing but write(2). A line longer than a slot is cut.
class CrashLogTail final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    static constexpr std::size_t kLines = 24;
    static constexpr std::size_t kLineBytes = 240;

    CrashLogTail();

    // Oldest first, one line each; async-signal-safe (it takes no lock: a line being written as the
    // crash comes may show half old, half new).
    static void writeTo(int fd);
    static void clear();  // for tests

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}
};

}  // namespace bc
