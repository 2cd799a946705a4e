/*
 * Adds up texture bytes in one process-wide atomic sum; relaxed order is enough because no other
 * data is published through it.
 */
#include "platform/render/gl/TextureBytes.h"

#include <atomic>

namespace bc {

namespace {

std::atomic<std::int64_t> total{0};

}  // namespace

void TextureBytes::note(int width, int height, int bytesPerTexel, bool mipmapped) {
    if (width <= 0 || height <= 0 || bytesPerTexel <= 0) return;
    // Widened before multiplying, so large sizes do not overflow int. 1024 x 1024 at 4 bytes is
    // 4194304, with mipmaps 5592405.
    std::int64_t bytes = static_cast<std::int64_t>(width) * height * bytesPerTexel;
    if (mipmapped) bytes += bytes / 3;
    total.fetch_add(bytes, std::memory_order_relaxed);
}

std::int64_t TextureBytes::uploaded() {
    return total.load(std::memory_order_relaxed);
}

}  // namespace bc
