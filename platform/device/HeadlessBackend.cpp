/*
 * Turns each device request into a log line and nothing more; openAddress reports success for
 * whatever it is given.
 */
#include "platform/device/HeadlessBackend.h"

#include <spdlog/spdlog.h>

namespace bc {

bool HeadlessBackend::openAddress(std::string_view address) {
    spdlog::info("open address: {}", address);
    return true;
}

void HeadlessBackend::applyResolution(int width, int height, bool fullscreen) {
    spdlog::info("resolution: {}x{}{}", width, height, fullscreen ? " fullscreen" : "");
}

void HeadlessBackend::applyCursorVisible(bool visible) {
    // Logged at debug, below the info used for the rest, so an info log leaves it out.
    spdlog::debug("cursor {}", visible ? "shown" : "hidden");
}

void HeadlessBackend::vibrate() {
    spdlog::info("vibrate");
}

}  // namespace bc
