#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device/DeviceBackend.h"

namespace bc {

enum class Platform { Desktop, Android };

// The application and device services the game calls: open an address, quit, screen, cursor, vibration.
// The app owns one; the OS side sits behind a replaceable backend (headless by default).
class Device {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kMaxDimension = 16384;  // beyond any real display; guards backends from nonsense

    Device();
    explicit Device(std::unique_ptr<DeviceBackend> backend, Platform platform = Platform::Desktop);

    // The desktop runtime swaps its window backend in once the window exists; null keeps the current one.
    void setBackend(std::unique_ptr<DeviceBackend> backend);

    // Only https://<host>... and market://<action>... pass. Pure, so it can be checked without a device.
    static bool isAllowedAddress(std::string_view address);
    // Refused addresses are logged and never reach the backend. Addresses come from the project settings,
    // never from scene data, but are still checked here as the last gate before the OS.
    bool openUrl(std::string_view address);
    // The pages the game may open, by name ("store", "privacy"), from the project settings. Game code
    // names a page; the address itself never comes from scene data.
    void setAddresses(std::map<std::string, std::string, std::less<>> addresses) {
        addresses_ = std::move(addresses);
    }
    bool openAddress(std::string_view name);

    // The running build as the app names it ("0.1.0 (3f2c1a9e0b7d)"), for the settings screen; empty where
    // no app set it (tests, tools).
    void setBuildVersion(std::string version) { buildVersion_ = std::move(version); }
    const std::string& buildVersion() const { return buildVersion_; }

    // The app loop polls quitRequested() and leaves at the end of the frame.
    void quit();
    bool quitRequested() const { return quitRequested_; }

    Platform platformKind() const { return platform_; }
    std::string_view platform() const;  // "Desktop" or "Android"

    // Sizes outside 1..kMaxDimension are ignored and logged; the last good request is kept.
    void setResolution(int width, int height, bool fullscreen);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    bool fullscreen() const { return fullscreen_; }

    void setCursorVisible(bool visible);
    bool cursorVisible() const { return cursorVisible_; }

    // Desktops have no motor: there it is logged and given to the desktop's rumble (the window's game
    // pads), when one is set.
    void vibrate();
    // What serves vibration on a desktop; the desktop window sets it while it is open, empty clears it.
    static void setDesktopRumble(std::function<void()> rumble);

  private:
    std::unique_ptr<DeviceBackend> backend_;
    std::map<std::string, std::string, std::less<>> addresses_;
    std::string buildVersion_;
    Platform platform_ = Platform::Desktop;
    bool quitRequested_ = false;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    bool fullscreen_ = false;
    bool cursorVisible_ = true;
};

}  // namespace bc
