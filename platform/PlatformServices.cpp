/*
 * Builds the services of a world in one fixed sequence, handing most of them the world as they are
 * made. The worker pool is published before the physics and navigation services exist. Settings
 * come from the options, with the project filling in the worker count. After construction the work
 * left here is the scene listener, which starts a navigation build for each loaded scene, and the
 * teardown.
 */
#include "platform/PlatformServices.h"

#include <spdlog/spdlog.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/audio/AudioService.h"
#include "platform/data/LoadError.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SceneLook.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldCanvases.h"

namespace bc {

PlatformServices::PlatformServices(World& world, const TypeRegistry& registry, const ProjectSettings& project,
                                   SceneLoader* loader, Options options)
    : world_(world) {
    // A negative option falls back to the project's count; an explicit 0 is kept and means no
    // pool, so no WorkerPool is published.
    const int workers = WorkerPool::capped(options.workers >= 0 ? options.workers : project.workers());
    if (workers > 0) {
        workers_ = std::make_unique<WorkerPool>(workers);
        world.setService(workers_.get());
    }
    input_ = std::make_unique<Input>(world);
    ui_ = std::make_unique<UiSystem>(world);
    worldCanvases_ = std::make_unique<WorldCanvases>(world);
    physics_ = std::make_unique<PhysicsWorld>(world, &project);
    navigation_ = std::make_unique<NavigationService>(world);
    // `alive_` is the last member declared and so the first destroyed: the listener's lock() fails
    // before the navigation service itself goes.
    alive_ = std::make_shared<NavigationService*>(navigation_.get());
    if (!options.cacheDir.empty()) navigation_->setCacheDir(options.cacheDir / "navmesh");
    graphs_ = std::make_unique<AnimatorGraphLibrary>(world, registry, options.assetsRoot);
    animation_ = std::make_unique<AnimationSystem>(world);
    AudioOptions audio;
    audio.assetsRoot = options.assetsRoot;
    audio.mute = options.mute;
    audio_ = std::make_unique<AudioService>(world, audio);
    look_ = std::make_unique<SceneLook>(world);
    materials_ = std::make_unique<MaterialLibrary>(world);
    quality_ = std::make_unique<RenderQuality>();
    world.setService(quality_.get());
    models_ = std::make_unique<ModelLibrary>(world, options.assetsRoot);
    // The materials file is optional, and errors in it are logged without stopping the start-up.
    if (std::filesystem::exists(options.assetsRoot / "materials.json")) {
        const std::vector<LoadError> errors = materials_->load(options.assetsRoot);
        if (!errors.empty()) spdlog::error("materials:\n{}", describe(errors));
    }
    if (loader) {
        // The loader may outlive us: the listener holds only a weak token of ours.
        std::weak_ptr<NavigationService*> nav = alive_;
        loader->onSceneLoaded([nav](const SceneLoader::Loaded& scene) {
            // The key joins path and content hash, so an edited scene under the same path gets a
            // new key.
            if (auto n = nav.lock()) (*n)->build(scene.path + "#" + std::to_string(scene.contentHash));
        });
    }
}

// Runs before any member is destroyed. The pool is withdrawn only if the world still points at
// ours, so a pool published later by someone else stays.
PlatformServices::~PlatformServices() {
    if (workers_ && world_.service<WorkerPool>() == workers_.get()) world_.setService<WorkerPool>(nullptr);
}

}  // namespace bc
