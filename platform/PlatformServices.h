#pragma once
#include <filesystem>
#include <memory>

namespace bc {

class AnimationSystem;
class AnimatorGraphLibrary;
class AudioService;
class Input;
class MaterialLibrary;
class NavigationService;
class PhysicsWorld;
struct RenderQuality;
class ModelLibrary;
class ProjectSettings;
class SceneLoader;
class SceneLook;
class TypeRegistry;
class UiSystem;
class WorkerPool;
class WorldCanvases;
class World;

// Every engine service of one world, made in the order their frame hooks must run (input before the UI
// that reads it; physics before navigation) and taken down before the world. The navigation mesh is
// rebuilt (or taken from its cache) whenever the loader builds a scene. The worker pool the physics and
// navigation queries share comes first, sized by the options or the project (cores less one by default).
class PlatformServices {
public:
    struct Options {
        std::filesystem::path assetsRoot;
        std::filesystem::path cacheDir;  // built navigation meshes between runs; empty: memory only
        bool mute = false;
        int workers = -1;  // the most worker threads for the batched queries; -1: the project's setting
    };

    PlatformServices(World& world, const TypeRegistry& registry, const ProjectSettings& project,
                     SceneLoader* loader, Options options);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    PhysicsWorld& physics() { return *physics_; }
    NavigationService& navigation() { return *navigation_; }
    AnimationSystem& animation() { return *animation_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    AudioService& audio() { return *audio_; }
    SceneLook& look() { return *look_; }
    MaterialLibrary& materials() { return *materials_; }
    RenderQuality& quality() { return *quality_; }
    // The batched queries' threads; none when the setting asks for none (or the machine has one core).
    WorkerPool* workers() { return workers_.get(); }

private:
    World& world_;
    std::unique_ptr<WorkerPool> workers_;  // first made, last gone: the queries' runs may use it to the end
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<WorldCanvases> worldCanvases_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<NavigationService> navigation_;
    std::unique_ptr<AnimatorGraphLibrary> graphs_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioService> audio_;
    std::unique_ptr<SceneLook> look_;
    std::unique_ptr<MaterialLibrary> materials_;
    std::unique_ptr<RenderQuality> quality_;
    std::unique_ptr<ModelLibrary> models_;       // glTF models for the figures
    std::shared_ptr<NavigationService*> alive_;  // what the loader's listener checks
};

}  // namespace bc
