/*
 * Keeps the newest formatted log lines in a static ring. The sink side fills one slot per message
 * and then raises a running count; the crash side reads that count and works back from it to find
 * which slots to print. The count is the only link between the two, so a slot must be complete
 * before the count moves.
 */
#include "platform/device/CrashLogTail.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include <spdlog/pattern_formatter.h>

namespace bc {
namespace {

struct Slot {
    std::array<char, CrashLogTail::kLineBytes> text;
    std::size_t size;
};

// Zero-initialised static storage: nothing to construct before a crash can read it.
std::array<Slot, CrashLogTail::kLines> slots;
std::atomic<std::size_t> written{0};

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        // A short write carries on from the bytes taken; an error or zero drops the rest.
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

CrashLogTail::CrashLogTail() {
    // The empty end-of-line leaves the newline to sink_it_, which adds it after cutting.
    set_formatter(std::make_unique<spdlog::pattern_formatter>("[%H:%M:%S.%e] [%l] %v",
                                                              spdlog::pattern_time_type::local, ""));
}

void CrashLogTail::sink_it_(const spdlog::details::log_msg& msg) {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    const std::size_t n = written.load(std::memory_order_relaxed);
    Slot& slot = slots[n % kLines];
    slot.size = 0;
    // One byte stays free for the newline: a 300-byte line keeps 239 bytes and fills the slot's
    // 240.
    const std::size_t size = std::min(line.size(), kLineBytes - 1);
    std::memcpy(slot.text.data(), line.data(), size);
    slot.text[size] = '\n';
    slot.size = size + 1;
    // Release order makes the slot's contents visible to a reader that acquires the new count.
    written.store(n + 1, std::memory_order_release);
}

void CrashLogTail::writeTo(int fd) {
    const std::size_t end = written.load(std::memory_order_acquire);
    // After 30 lines this starts at 6 and prints 6 to 29; after 5 it starts at 0.
    const std::size_t begin = end > kLines ? end - kLines : 0;
    for (std::size_t i = begin; i < end; ++i) {
        const Slot& slot = slots[i % kLines];
        writeAll(fd, slot.text.data(), std::min(slot.size, kLineBytes));
    }
}

void CrashLogTail::clear() {
    written.store(0, std::memory_order_release);
}

}  // namespace bc
