#pragma once
#include <string_view>

namespace bc {

// What Device needs from the operating system. The desktop runtime plugs in its window functions here;
// until then HeadlessBackend stands in. Device validates everything before it gets this far.
class DeviceBackend {
  public:
    virtual ~DeviceBackend() = default;

    // Only ever called with an address Device::isAllowedAddress accepted. False if the system failed.
    virtual bool openAddress(std::string_view address) = 0;
    virtual void applyResolution(int width, int height, bool fullscreen) = 0;
    virtual void applyCursorVisible(bool visible) = 0;
    virtual void vibrate() = 0;
};

}  // namespace bc
