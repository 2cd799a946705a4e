/*
 * Stores message texts in a queue and counts all it has stored, which lets a caller mark a point
 * and later ask what came after it. Queue, count and capacity share the base sink's mutex. The
 * public methods lock it themselves; sink_it_ is entered with it held and must not lock again.
 */
#include "platform/device/LogCapture.h"

#include <algorithm>

namespace bc {

LogCapture::LogCapture(std::size_t capacity) : capacity_(capacity) {}

std::vector<std::string> LogCapture::lines() {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

bool LogCapture::contains(std::string_view substring) {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [substring](const std::string& line) {
        return line.find(substring) != std::string::npos;
    });
}

std::uint64_t LogCapture::written() {
    std::lock_guard lock(mutex_);
    return written_;
}

std::size_t LogCapture::countSince(std::string_view substring, std::uint64_t since, bool* complete) {
    std::lock_guard lock(mutex_);
    // With 10 written and 4 kept, the first kept is number 6. Since 8 skips 2 and is complete;
    // since 3 skips none and is incomplete. The min below covers a point beyond the end.
    const std::uint64_t firstKept = written_ - lines_.size();
    if (complete) *complete = since >= firstKept;
    const std::size_t skip = since > firstKept ? static_cast<std::size_t>(since - firstKept) : 0;
    return static_cast<std::size_t>(std::count_if(
        lines_.begin() + static_cast<std::ptrdiff_t>(std::min(skip, lines_.size())), lines_.end(),
        [substring](const std::string& line) { return line.find(substring) != std::string::npos; }));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    // The count stays, so points taken earlier keep their meaning.
    lines_.clear();
}

void LogCapture::setCapacity(std::size_t capacity) {
    std::lock_guard lock(mutex_);
    capacity_ = capacity;
    trimLocked();
}

std::size_t LogCapture::capacity() {
    std::lock_guard lock(mutex_);
    return capacity_;
}

// The payload is the already formatted message; the sink's pattern is ignored on purpose so a
// set_pattern elsewhere cannot put timestamps into captured lines.
void LogCapture::sink_it_(const spdlog::details::log_msg& msg) {
    // At capacity 0 messages are not counted either.
    if (capacity_ == 0) return;
    ++written_;
    lines_.emplace_back(msg.payload.data(), msg.payload.size());
    trimLocked();
}

void LogCapture::trimLocked() {
    // A loop, as a smaller capacity can drop many lines at once.
    while (lines_.size() > capacity_)
        lines_.pop_front();
}

}  // namespace bc
