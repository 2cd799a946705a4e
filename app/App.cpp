#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <spdlog/spdlog.h>

#include "app/AppDeviceBackend.h"
#include "app/BuildInfo.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "app/UiOverlay.h"
#include "app/WindowInput.h"
#include "game/GameTypes.h"
#include "game/core/PhoneProfile.h"
#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/AdPlugin.h"
#include "packages/analytics/AnalyticsSettings.h"
#include "packages/analytics/LocalAnalyticsLog.h"
#include "packages/PackageTypes.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/data/AssetFolder.h"
#include "platform/data/SceneLoader.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/Inspector.h"
#include "platform/device/CrashReporter.h"
#include "platform/device/Log.h"
#include "platform/device/PhoneScreen.h"
#include "platform/device/ProcessMemory.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/gl/GlApiChoice.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/TextureBytes.h"
#include "platform/scene/World.h"

#ifndef BC_SOURCE_ASSETS
#define BC_SOURCE_ASSETS "assets"
#endif
#ifndef BC_INSTALLED_ASSETS
#define BC_INSTALLED_ASSETS "../share/bladecity"
#endif
#ifndef BC_BUILD_DIR
#define BC_BUILD_DIR ""
#endif

namespace bc {

namespace {

// What a mid-range phone leaves the game: the whole process's resident set, and the textures among it.
constexpr std::int64_t kPhoneMemoryBudget = 300ll << 20;
constexpr std::int64_t kPhoneTextureBudget = 100ll << 20;

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}
App::~App() {
    device_.setBackend(std::make_unique<AppDeviceBackend>(nullptr, false));  // it reads the window
    inspector_.reset();
    renderer_.reset();  // its GL objects go with the context, the context with the window
    gl_.reset();
    window_.reset();
    services_.reset();
    loader_.reset();
    world_.reset();  // behaviours may still write saves as they go
    ads_.reset();    // after the world, whose components reach the networks as they go
    analytics_.reset();
}

bool App::boot() {
    if (!Log::init(options_.logLevel)) {
        std::fprintf(stderr, "unknown log level \"%s\" (trace, debug, info, warn, error, off)\n",
                     options_.logLevel.c_str());
        return false;
    }
    const std::filesystem::path dataDir = PreferencesStore::defaultDataDir(options_.dataDir);
    startCrashReports(dataDir / "crash");
    const AssetFolder::Found found = AssetFolder::locate(
        options_.assetsDir,
        {AssetFolder::executablePath(), BC_INSTALLED_ASSETS, BC_BUILD_DIR, BC_SOURCE_ASSETS});
    if (!found.ok()) {
        spdlog::error("{}", found.error);
        return false;
    }
    assets_ = found.folder;
    spdlog::info("assets: {}", assets_.string());
    std::vector<LoadError> errors;
    project_ = ProjectSettings::load(assets_ / "project.json", errors);
    if (!errors.empty()) {
        spdlog::error("the project settings are not usable:\n{}", describe(errors));
        return false;
    }
    if (!project_.scenes().empty()) {
        // Scene 0 is where every run without --scene begins: a folder without it cannot start.
        const auto gone = AssetFolder::missing(assets_, {project_.scenes().front()});
        if (!gone.empty()) {
            spdlog::error("{}", AssetFolder::incomplete(assets_, gone));
            return false;
        }
    }
    registerPlatformTypes(registry_);
    registerPackageTypes(registry_);
    registerGameTypes(registry_);

    prefs_ = std::make_unique<PreferencesStore>(dataDir / PreferencesStore::kFileName);
    world_ = std::make_unique<World>(project_.toWorldSettings());
    loader_ = std::make_unique<SceneLoader>(*world_, registry_, project_, assets_);
    PlatformServices::Options services;
    services.assetsRoot = assets_;
    services.cacheDir = dataDir / "cache";
    services.mute = options_.mute || options_.headless || !options_.scenario.empty();
    services.workers = options_.workers;
    services_ = std::make_unique<PlatformServices>(*world_, registry_, project_, loader_.get(), services);
    world_->setService(prefs_.get());
    if (options_.phone) startPhoneProfile();
    device_.setAddresses(project_.urls());
    device_.setBuildVersion(BuildInfo::describe());
    device_.setBackend(std::make_unique<AppDeviceBackend>(nullptr, false));
    world_->setService(&device_);
    capture_ = std::make_unique<ScreenCapture>(dataDir / "screenshots");
    world_->setService(capture_.get());
    // What the game asked for during a frame is drawn at its end, in every loop (window, headless,
    // scenario).
    world_->addHook(FramePhase::EndOfFrame, [this](World&) { serveScreenshots(); });
    world_->setService(loader_.get());
    world_->setService(&project_);
    loader_->onSceneLoaded(
        [](const SceneLoader::Loaded& l) { CrashReporter::noteScene(l.path, l.buildIndex); });
    world_->addHook(FramePhase::Input, [](World& w) {
        CrashReporter::noteFrame(w.time().frameCount() + 1);  // the frame under way, counted from 1
    });
    return startAdsAndAnalytics(dataDir);
}

void App::startPhoneProfile() {
    PhoneProfile::apply(*world_, PhoneScreen(options_.windowWidth, options_.windowHeight));
}

void App::reportPhoneBudget() const {
    if (!options_.phone) return;
    const std::int64_t memory = ProcessMemory::residentPeakBytes();
    const std::int64_t textures = TextureBytes::uploaded();
    const bool within = memory <= kPhoneMemoryBudget && textures <= kPhoneTextureBudget;
    spdlog::info("phone budget: peak resident {:.1f} MB (at most {}), textures {:.1f} MB (at most {}): {}",
                 static_cast<double>(memory) / (1 << 20), kPhoneMemoryBudget >> 20,
                 static_cast<double>(textures) / (1 << 20), kPhoneTextureBudget >> 20, within ? "within" : "over");
}

bool App::startAdsAndAnalytics(const std::filesystem::path& dataDir) {
    std::vector<LoadError> errors;
    AdSettings ads = AdSettings::parse(project_.adsJson(), "project.json", errors);
    const AnalyticsSettings analytics = AnalyticsSettings::parse(project_.analyticsJson(), "project.json", errors);
    if (!errors.empty()) {
        spdlog::error("the project's ad or analytics settings are not usable:\n{}", describe(errors));
        return false;
    }
    if (!options_.ads.empty()) AdSettings::providerNamed(options_.ads, ads.provider);
    ads_ = std::make_unique<AdNetworks>(*world_, std::move(ads));
    if (!analytics.enabled) return true;
    // Kept on this machine only, and only once the player has agreed.
    const PreferencesStore* prefs = prefs_.get();
    analytics_ = std::make_unique<LocalAnalyticsLog>(
        dataDir / analytics.log,
        [prefs] { return prefs->getInt(AdPlugin::kConsentKey, 0) == 1; }, &LocalAnalyticsLog::utcNow);
    world_->setService(analytics_.get());
    return true;
}

void App::startCrashReports(const std::filesystem::path& folder) {
    if (!CrashReporter::install(folder, BuildInfo::describe())) {
        spdlog::warn("crash reports: the folder {} cannot be used", folder.string());
    }
    if (const auto previous = CrashReporter::takePreviousReport(folder)) {
        spdlog::warn("the last run crashed; a crash report was written to {}", previous->string());
    }
}

bool App::loadFirstScene() {
    if (!options_.scene.empty()) {
        const std::string& named = project_.extraScene(options_.scene);
        const std::string path = named.empty() ? options_.scene : named;
        LoadResult r = loader_->loadScene(path);
        if (!r.ok()) {
            spdlog::error("scene \"{}\" did not load:\n{}", path, describe(r.errors));
            return false;
        }
        spdlog::info("scene \"{}\" loaded: {} objects", path, world_->objectCount());
        return true;
    }
    auto op = loader_->loadSceneAsync(options_.level);
    // The read runs on the loader's thread; waiting for it keeps the start of a run the same every time.
    op->wait();
    for (int i = 0; i < 60 * 60 && !op->isDone(); ++i)
        world_->frame(1.f / 60.f);
    if (!op->isDone() || op->failed()) {
        spdlog::error("level {} did not load:\n{}", options_.level, describe(op->errors()));
        return false;
    }
    spdlog::info("level {} loaded: {} objects", options_.level, world_->objectCount());
    return true;
}

int App::play() {
    // Frames of a fixed 1/60 s: headless runs are repeatable and as fast as the machine allows.
    const float dt = 1.f / 60.f;
    const long byTime = options_.seconds >= 0 ? static_cast<long>(options_.seconds / dt + 0.5) : -1;
    long limit = options_.frames >= 0 ? options_.frames : byTime;
    if (options_.frames >= 0 && byTime >= 0) limit = std::min(options_.frames, byTime);
    if (limit < 0) {
        limit = 60L * 60;  // with no window to close, a minute of play
        spdlog::info("no stop given: running one minute of game frames");
    }
    long n = 0;
    for (; n < limit && !device_.quitRequested(); ++n) {
        world_->frame(dt);
        crashIfAsked();
    }
    spdlog::info("stopped after {} frames ({:.2f} s of game time)", n, world_->time().time());
    writeScreenshot();
    reportPhoneBudget();
    return 0;
}

bool App::startRenderer(int width, int height) {
    if (!gl_) return false;
    renderer_ = std::make_unique<Renderer>(*world_, *gl_, width, height);
    overlay_ = std::make_unique<UiOverlay>(*world_);
    renderer_->setOverlay([ui = overlay_.get()](OverlayPainter& p, int w, int h) { ui->paint(p, w, h); });
    return true;
}

void App::writeScreenshot() {
    if (options_.screenshot.empty()) return;
    if (inspector_ && inspector_->shown()) {
        // The picture as the window shows it, the inspector on top: drawn once more, read before a swap.
        renderer_->render();
        inspector_->draw();
        inspector_->screenshot(options_.screenshot);
        return;
    }
    // Headless: an offscreen context draws the world as it is now, once.
    if (!renderer_ && !headlessRenderer()) {
        spdlog::error("screenshot {}: no OpenGL context to draw with", options_.screenshot);
        return;
    }
    renderer_->screenshot(options_.screenshot, options_.screenshotScale);
}

bool App::headlessRenderer() {
    if (!gl_) gl_ = GlContext::createOffscreenPreferring(options_.gles ? GlApi::Es : GlApi::Desktop);
    return startRenderer(options_.windowWidth, options_.windowHeight);
}

bool App::openWindow(GlApi api) {
    DesktopWindow::Options wo;
    wo.width = options_.windowWidth;
    wo.height = options_.windowHeight;
    wo.fullscreen = options_.fullscreen;
    wo.api = api;
    window_ = DesktopWindow::open(wo);
    if (window_) gl_ = GlContext::createForWindow(window_->window(), api);
    if (!gl_) window_.reset();
    return gl_ != nullptr;
}

void App::serveScreenshots() {
    if (!capture_ || capture_->pending().empty()) return;
    const bool headless = !renderer_;
    if (headless && !headlessRenderer()) {
        for (const ScreenCapture::Request& r : capture_->take())
            spdlog::error("screenshot {}: no OpenGL context to draw with", r.file.string());
        return;
    }
    for (const ScreenCapture::Request& r : capture_->take())
        renderer_->screenshot(r.file, r.scale);
    if (headless) {
        renderer_.reset();
        overlay_.reset();
    }
}

void App::crashIfAsked() const {
    // A few frames in, so that the report has a scene and a frame to name.
    if ((options_.crashTest || options_.crashInReport) && world_->time().frameCount() >= kCrashTestFrame) {
        spdlog::info("crash test: crashing on purpose at frame {}", world_->time().frameCount());
        CrashReporter::crashForTest(options_.crashInReport);
    }
}

int App::playWindowed() {
    // Frames at real time; the swap waits for the display (vsync).
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    long n = 0;
    // A recording is kept by frame: replayed, the frames are fixed 1/60 s steps as headless ones are (so the
    // run meets what it met when recorded), and --seconds counts game time.
    const bool replaying = !options_.replay.empty();
    const long replayFrames = replaying && options_.seconds >= 0 ? static_cast<long>(options_.seconds * 60.0 + 0.5) : -1;
    while (!device_.quitRequested() && !windowInput_->closed()) {
        if (options_.frames >= 0 && n >= options_.frames) break;
        if (replayFrames >= 0 && n >= replayFrames) break;
        const auto now = Clock::now();
        if (!replaying && options_.seconds >= 0 &&
            std::chrono::duration<double>(now - start).count() >= options_.seconds)
            break;
        // A long stall (a dragged window, a breakpoint) counts as one slow frame, not a jump.
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        int w = 0, h = 0;
        window_->size(w, h);
        renderer_->setSize(w, h);
        if (!inspector_ || inspector_->model().takeWorldFrame()) {
            // A frame stepped while paused is a fixed 1/60 s, as headless frames are.
            world_->frame(n == 0 || replaying || (inspector_ && inspector_->model().paused()) ? 1.f / 60.f : dt);
        } else {
            // Paused by the inspector: the window's events still come in (the game's wait in the Input's
            // queue) and the picture is drawn again for the inspector to sit on.
            windowInput_->poll(services_->input().frame(), services_->input());
            renderer_->render();
        }
        if (inspector_) {
            inspector_->model().noteFrame(dt);
            inspector_->draw();
        }
        gl_->swapBuffers();
        crashIfAsked();
        // Without vsync (a virtual display) the loop would spin: wait out the rest of a 1/60 s frame.
        if (!gl_->vsync()) std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
        ++n;
    }
    spdlog::info("window closed after {} frames ({:.2f} s of game time)", n, world_->time().time());
    writeScreenshot();
    reportPhoneBudget();
    return 0;
}

int App::run() {
    if (!boot()) return 2;
    if (!options_.scenario.empty()) {
        Scenario scenario;
        std::vector<LoadError> errors;
        if (!ScenarioParser::parse(options_.scenario, registry_, assets_, scenario, errors)) {
            std::printf("scenario %s is not valid:\n%s\n", options_.scenario.c_str(),
                        describe(errors).c_str());
            return 2;
        }
        ScenarioRunner runner({*world_, registry_, project_, *loader_, prefs_.get()});
        const int result = runner.run(std::move(scenario));
        writeScreenshot();  // the state the scenario left: how the docs' pictures are made
        reportPhoneBudget();
        return result;
    }
    if (!options_.headless) {
        const bool display =
            std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
        if (display) {
            const GlApiChoice choice = GlApiChoice::choose(options_.gles ? GlApi::Es : GlApi::Desktop,
                                                           [&](GlApi api) { return openWindow(api); });
            for (const std::string& note : choice.notes)
                spdlog::warn("window: {}", note);
        }
        if (!window_) {
            std::puts("no display: running headless");
            std::fflush(stdout);
        }
    }
    if (window_) {
        int w = 0, h = 0;
        window_->size(w, h);
        services_->input().setScreenSize(w, h);
        device_.setBackend(std::make_unique<AppDeviceBackend>(window_.get(), options_.fullscreen));
        windowInput_ = &services_->input().addSource<WindowInput>(*window_);
        startRenderer(w, h);
        inspector_ = Inspector::create(*world_, window_->window(), *gl_);
        if (inspector_) inspector_->setShown(options_.inspector);
    }
    // Headless frames are fixed: loads land at the same frame every run.
    loader_->setWaitForReads(!window_);
    if (!loadFirstScene()) return 1;
    if (!options_.replay.empty()) {
        std::vector<LoadError> errors;
        auto replay = InputReplay::load(options_.replay, errors);
        if (!replay) {
            spdlog::error("the recording cannot be replayed:\n{}", describe(errors));
            return 2;
        }
        services_->input().addSource(std::move(replay));
    }
    if (!options_.record.empty()) services_->input().startRecording(options_.record);
    return window_ ? playWindowed() : play();
}

}  // namespace bc
