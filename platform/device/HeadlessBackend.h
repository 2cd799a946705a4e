#pragma once
#include "platform/device/DeviceBackend.h"

namespace bc {

// No window, no OS hand-off: every request is only logged, so headless runs and scenarios can see them.
class HeadlessBackend final : public DeviceBackend {
  public:
    bool openAddress(std::string_view address) override;
    void applyResolution(int width, int height, bool fullscreen) override;
    void applyCursorVisible(bool visible) override;
    void vibrate() override;
};

}  // namespace bc
