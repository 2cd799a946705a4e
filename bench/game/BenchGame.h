#pragma once
// A world as the game makes one, without a window: the real project, every type, the engine's services
// (muted), the scene loader on the real assets. The game's benchmarks stand on it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/GameTypes.h"
#include "packages/PackageTypes.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/FrameProfile.h"
#include "platform/scene/World.h"

namespace bc::bench {

class BenchGame {
  public:
    // `workers`: the most worker threads for the batched queries (-1: the project's setting).
    explicit BenchGame(int workers = -1) {
        static const bool logging = Log::init("warn");
        (void)logging;
        std::vector<LoadError> errors;
        project_ = ProjectSettings::load(std::filesystem::path(BC_ASSETS) / "project.json", errors);
        registerPlatformTypes(registry_);
        registerPackageTypes(registry_);
        registerGameTypes(registry_);
        world_ = std::make_unique<World>(project_.toWorldSettings());
        loader_ = std::make_unique<SceneLoader>(*world_, registry_, project_, BC_ASSETS);
        PlatformServices::Options o;
        o.assetsRoot = BC_ASSETS;
        o.mute = true;
        o.workers = workers;
        services_ = std::make_unique<PlatformServices>(*world_, registry_, project_, loader_.get(), o);
        world_->setService(loader_.get());
        world_->setService(&project_);
    }
    ~BenchGame() {
        services_.reset();
        loader_.reset();
        world_.reset();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    World& world() { return *world_; }
    const World& world() const { return *world_; }
    SceneLoader& loader() { return *loader_; }
    PlatformServices& services() { return *services_; }

    // Where a frame goes, by section of the frame: 120 more frames of `frame` seconds with the world's
    // profile on, as counters in milliseconds. Outside the timed loop.
    void profileSections(benchmark::State& state, float frame) {
        world_->setProfiling(true);
        FrameProfile sum;
        for (int i = 0; i < 120; ++i) {
            world_->frame(frame);
            for (int s = 0; s < FrameProfile::Count; ++s)
                sum.ms[s] += world_->profile().ms[s] / 120.0;
        }
        world_->setProfiling(false);
        for (int s = 0; s < FrameProfile::Count; ++s)
            if (sum.ms[s] > 0.001)
                state.counters[std::string(FrameProfile::name(static_cast<FrameProfile::Section>(s)))] =
                    sum.ms[s];
    }

  private:
    ProjectSettings project_;
    TypeRegistry registry_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<PlatformServices> services_;
};

}  // namespace bc::bench
