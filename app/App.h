#pragma once
#include <filesystem>
#include <memory>

#include "app/AppOptions.h"
#include "platform/data/ProjectSettings.h"
#include "platform/device/Device.h"
#include "platform/device/ScreenCapture.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/gl/GlApi.h"

namespace bc {

class AdNetworks;
class AnalyticsService;
class DesktopWindow;
class GlContext;
class Inspector;
class PlatformServices;
class Renderer;
class UiOverlay;
class WindowInput;
class PreferencesStore;
class SceneLoader;
class World;

// The game as a program: reads the project, makes the world and its services, loads the first scene and
// runs frames until it is told to stop.
class App {
  public:
    explicit App(AppOptions options);
    ~App();

    int run();

  private:
    static constexpr long kCrashTestFrame = 3;

    bool boot();
    void startCrashReports(const std::filesystem::path& folder);
    void crashIfAsked() const;
    bool loadFirstScene();
    int play();
    int playWindowed();
    bool startRenderer(int width, int height);
    void startPhoneProfile();
    // The phone profile's memory and texture budgets, measured at the end of the run: one log line.
    void reportPhoneBudget() const;
    bool startAdsAndAnalytics(const std::filesystem::path& dataDir);
    void writeScreenshot();
    // At the end of each frame: draws the screenshots the game asked for during it (headless: on an offscreen
    // renderer made for them and dropped after, so headless frames still never draw).
    void serveScreenshots();
    bool headlessRenderer();
    // A window and its context of that kind (both or neither kept).
    bool openWindow(GlApi api);

    AppOptions options_;
    std::filesystem::path assets_;
    ProjectSettings project_;
    TypeRegistry registry_;
    Device device_;
    std::unique_ptr<ScreenCapture> capture_;  // the game's screenshots, into the data folder's screenshots/
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<PlatformServices> services_;
    std::unique_ptr<AdNetworks> ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    // Drawing: a window and its context, or an offscreen context for a headless screenshot.
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<UiOverlay> overlay_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Inspector> inspector_;  // window runs only
    WindowInput* windowInput_ = nullptr;    // owned by the Input
};

}  // namespace bc
