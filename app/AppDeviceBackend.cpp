/*
 * Logs a screen request and changes nothing; with a window, its current size is read at each call,
 * while the mode reported is the one given to the constructor.
 */
#include "app/AppDeviceBackend.h"

#include <spdlog/spdlog.h>

#include "platform/desktop/DesktopWindow.h"

namespace bc {

void AppDeviceBackend::applyResolution(int width, int height, bool fullscreen) {
    const char* asked = fullscreen ? " fullscreen" : " windowed";
    if (!window_) {
        spdlog::info("resolution: {}x{}{} asked; no window (headless)", width, height, asked);
        return;
    }
    int w = 0, h = 0;
    window_->size(w, h);
    spdlog::info("resolution: {}x{}{} asked; window stays {}x{} {}", width, height, asked, w, h,
                 fullscreen_ ? "fullscreen" : "windowed");
}

}  // namespace bc
