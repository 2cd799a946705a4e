#pragma once
#include <filesystem>
#include <memory>

#include "app/AppOptions.h"
#include "platform/data/ProjectSettings.h"
#include "platform/device/Device.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

class PlatformServices;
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
    bool boot();
    bool loadFirstScene();
    int play();

    AppOptions options_;
    std::filesystem::path assets_;
    ProjectSettings project_;
    TypeRegistry registry_;
    Device device_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<PlatformServices> services_;
};

}  // namespace bc
