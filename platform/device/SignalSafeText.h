#pragma once
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bc {

// Text put together in a fixed buffer with no allocation and no locale, for a signal handler to write
// with write(2). What does not fit is cut; the text always stays terminated.
template <std::size_t N>
class SignalSafeText {
  public:
    SignalSafeText& add(std::string_view s) {
        for (char c : s)
            put(c);
        return *this;
    }
    SignalSafeText& add(const char* s) {
        while (s && *s)
            put(*s++);
        return *this;
    }
    SignalSafeText& number(std::int64_t v) {
        if (v < 0) put('-');
        return digits(v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v), 10, 1);
    }
    // Zero-padded to `width` digits: 7 at width 2 is "07".
    SignalSafeText& padded(std::uint64_t v, int width) { return digits(v, 10, width); }
    SignalSafeText& hex(std::uint64_t v) { return add("0x").digits(v, 16, 1); }

    const char* c_str() const { return buf_.data(); }
    std::size_t size() const { return size_; }
    void clear() {
        size_ = 0;
        buf_[0] = '\0';
    }
    void writeTo(int fd) const {
        std::size_t done = 0;
        while (done < size_) {
            const ssize_t n = ::write(fd, buf_.data() + done, size_ - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

  private:
    void put(char c) {
        if (size_ + 1 >= N) return;
        buf_[size_++] = c;
        buf_[size_] = '\0';
    }
    SignalSafeText& digits(std::uint64_t v, unsigned base, int width) {
        char tmp[24];
        int n = 0;
        do {
            tmp[n++] = "0123456789abcdef"[v % base];
            v /= base;
        } while (v > 0 && n < 24);
        while (n < width && n < 24)
            tmp[n++] = '0';
        while (n > 0)
            put(tmp[--n]);
        return *this;
    }

    std::array<char, N> buf_{};
    std::size_t size_ = 0;
};

}  // namespace bc
