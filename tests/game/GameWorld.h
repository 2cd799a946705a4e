#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "packages/adnet/AdNetworks.h"
#include "packages/PackageTypes.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc::test {

// A world as the game runs it: the real project, every type, the engine's services (muted), a preferences
// store in a fresh folder, the device and the scene loader on the real assets.
class GameWorld {
  public:
    GameWorld() {
        static const bool logging = Log::init("info");  // with the capture the tests read
        (void)logging;
        std::vector<LoadError> errors;
        project = ProjectSettings::load(std::filesystem::path(BC_ASSETS) / "project.json", errors);
        EXPECT_TRUE(errors.empty());
        registerPlatformTypes(registry);
        registerPackageTypes(registry);
        registerGameTypes(registry);
        dataDir = std::filesystem::temp_directory_path() /
                  ("bc-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        prefs = std::make_unique<PreferencesStore>(dataDir / PreferencesStore::kFileName);
        world = std::make_unique<World>(project.toWorldSettings());
        loader = std::make_unique<SceneLoader>(*world, registry, project, BC_ASSETS);
        PlatformServices::Options o;
        o.assetsRoot = BC_ASSETS;
        o.mute = true;
        services = std::make_unique<PlatformServices>(*world, registry, project, loader.get(), o);
        world->setService(prefs.get());
        world->setService(&device);
        world->setService(loader.get());
        world->setService(&project);
    }
    ~GameWorld() {
        services.reset();
        loader.reset();
        world.reset();
        ads.reset();
        prefs.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Loads a scene file (a path under tests/fixtures or the assets); fails the test when it does not load.
    bool load(const std::string& file) {
        LoadResult r = loader->loadScene(file);
        EXPECT_TRUE(r.ok()) << describe(r.errors);
        return r.ok();
    }
    static std::string fixture(const std::string& name) { return std::string(BC_FIXTURES) + "/game/" + name; }

    // Finds inactive objects too. A reference cannot be null, so a wrong path is first recorded as
    // a failure and then ends the test by an exception.
    GameObject& object(const std::string& path) {
        GameObject* o = world->findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        // The path is resolved by object, so a missing object and a missing component give
        // different messages.
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }

    // Steps of a fixed sixtieth of a second, so frames(60) is one second of frame time whatever
    // the speed of the machine.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->frame(1.f / 60.f);
    }
    void seconds(double s) { world->advance(s); }

    // The test ad networks (before loading a scene): drawn test ads, immediate settings by default.
    AdNetworks& testAds() {
        AdSettings settings;
        settings.provider = AdSettings::Provider::Test;
        ads = std::make_unique<AdNetworks>(*world, settings);
        return *ads;
    }

    ProjectSettings project;
    TypeRegistry registry;
    std::filesystem::path dataDir;
    std::unique_ptr<PreferencesStore> prefs;
    std::unique_ptr<World> world;
    std::unique_ptr<SceneLoader> loader;
    Device device;
    std::unique_ptr<PlatformServices> services;
    std::unique_ptr<AdNetworks> ads;  // none unless a test asks: the game then meets null networks

  private:
    // A static inside an inline member function is one variable for the whole program, even when
    // several test files include this header.
    static int& counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace bc::test
