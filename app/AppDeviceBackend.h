#pragma once
#include "platform/device/DeviceBackend.h"
#include "platform/device/HeadlessBackend.h"

namespace bc {

class DesktopWindow;

// The device's backend in the game's runs. A level's screen request is kept as asked and logged beside
// what the screen really is: the window stays as the command line opened it (its size and mode), and a
// headless run has none. Addresses, the cursor and vibration are only logged, as headless.
class AppDeviceBackend final : public DeviceBackend {
  public:
    // No window: a headless run. The window must outlive the backend.
    AppDeviceBackend(const DesktopWindow* window, bool fullscreen)
        : window_(window), fullscreen_(fullscreen) {}

    bool openAddress(std::string_view address) override { return logged_.openAddress(address); }
    void applyResolution(int width, int height, bool fullscreen) override;
    void applyCursorVisible(bool visible) override { logged_.applyCursorVisible(visible); }
    void vibrate() override { logged_.vibrate(); }

  private:
    const DesktopWindow* window_;
    bool fullscreen_;
    HeadlessBackend logged_;
};

}  // namespace bc
