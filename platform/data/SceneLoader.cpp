/*
 * Turns scene and template text into blueprints and installs them in the world. Synchronous calls,
 * asynchronous loads and validation meet in compileText, which yields a blueprint or a list of
 * errors; install then swaps the scene and tells the listeners. Asynchronous loads run compileText
 * on their own thread and queue in Core, where an end-of-frame hook collects them on the world's
 * side. Core holds the state the calls share: the compile context, the pending queue, the template
 * cache and the active scene.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include <spdlog/spdlog.h>

#include "platform/data/JsonFile.h"
#include "platform/data/SceneBlueprint.h"
#include "platform/data/SceneCompiler.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Either lets the document's own keys decide, for validation, where the caller does not say which
// sort of file it has.
enum class Kind { Scene, Template, Either };

const std::string kNoScene;

std::uint64_t contentHash(std::string_view text) {  // FNV-1a: stable across runs and machines
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A template used many times repeats its faults once per use; say each once.
void dedupe(std::vector<LoadError>& errors) {
    std::set<std::string> seen;
    // The first of each equal text stays, in its old place. The set is captured by reference, so
    // copies of the predicate share it.
    std::erase_if(errors, [&seen](const LoadError& e) { return !seen.insert(e.text()).second; });
}

// The list must come in empty: an error already in it would make a good document fail at the
// return. A null progress means nobody is watching, as in the synchronous calls.
std::unique_ptr<SceneBlueprint> compileText(const SceneCompiler::Context& context, std::string_view text,
                                            const std::string& name, std::vector<LoadError>& errors,
                                            std::atomic<float>* progress, Kind kind) {
    try {
        const auto parsed = JsonDocument::parse(text, name, errors);
        if (!parsed) return nullptr;
        const JsonValue* doc = &parsed->root();
        if (progress) progress->store(0.3f);
        auto blueprint = std::make_unique<SceneBlueprint>();
        blueprint->contentHash = contentHash(text);
        SceneCompiler compiler(context, errors);
        // Compiling gets the span from 0.3 to 0.9: a compiler report of 0.5 shows as 0.3 + 0.6 *
        // 0.5 = 0.6.
        if (progress) compiler.onProgress([progress](float f) { progress->store(0.3f + 0.6f * f); });
        // For Either, "root" without "objects" means a template. A document with both keys, or one
        // that is not an object, goes to compileScene.
        const bool asTemplate =
            kind == Kind::Template ||
            (kind == Kind::Either && doc->is_object() && doc->contains("root") && !doc->contains("objects"));
        const bool ok = asTemplate ? compiler.compileTemplate(*doc, name, *blueprint)
                                   : compiler.compileScene(*doc, name, *blueprint);
        dedupe(errors);
        if (progress) progress->store(0.9f);
        return ok && errors.empty() ? std::move(blueprint) : nullptr;
    } catch (const std::exception& e) {
        // Our own fault, not the file's; still no half-built scene.
        errors.push_back({name, "", std::string("internal error while reading: ") + e.what()});
        return nullptr;
    }
}

}  // namespace

// Owned through a shared pointer so that the world's hook can hold a weak one and notice when the
// loader has gone.
class SceneLoader::Core {
  public:
    Core(World& w, const TypeRegistry& registry, const ProjectSettings& p, std::filesystem::path assetsRoot)
        : world(w), project(p), root(std::move(assetsRoot)) {
        // Tags and layers are copied here, once, so loading threads read this context and not the
        // live world. "Untagged" takes index 0 and the world's own tags follow from 1.
        auto c = std::make_shared<SceneCompiler::Context>();
        c->registry = &registry;
        c->tags.push_back("Untagged");
        for (const std::string& t : w.settings().tags)
            c->tags.push_back(t);
        c->layers = w.settings().layers;
        c->assetsRoot = root;
        context = std::move(c);
    }
    // Waiting has to be explicit: a caller may still share an operation, and then emptying the
    // list would not run its destructor.
    ~Core() {
        // Loading threads read the registry: none may outlive us.
        for (auto& op : pending)
            op->wait();
    }

    std::filesystem::path full(const std::filesystem::path& file) const {
        return file.is_absolute() ? file : root / file;
    }
    std::string name(const std::filesystem::path& file) const { return JsonFile::displayName(file, root); }

    std::unique_ptr<SceneBlueprint> compileFile(const std::filesystem::path& file,
                                                std::vector<LoadError>& errors, Kind kind) const {
        std::string text;
        const std::string n = name(file);
        if (!JsonFile::read(full(file), n, text, errors)) return nullptr;
        return compileText(*context, text, n, errors, nullptr, kind);
    }

    // Expects a blueprint that compiled without errors, as the old scene is unloaded before the
    // build. The active path and index are set before the listeners run, so a listener that asks
    // the loader sees the new scene.
    LoadResult install(SceneBlueprint& blueprint, const std::string& path) {
        LoadResult r;
        const std::uint64_t hash = blueprint.contentHash;
        world.unloadScene();
        r.roots = blueprint.build(world);
        activePath = path;
        activeIndex = project.buildIndexOf(path);
        const SceneLoader::Loaded loaded{path, activeIndex, hash};
        for (auto& listener : listeners)
            listener(loaded);
        return r;
    }

    std::shared_ptr<SceneLoadOperation> start(int buildIndex, const std::filesystem::path& file) {
        const std::string n = name(file);
        auto op = std::make_shared<SceneLoadOperation>(buildIndex, n);
        try {
            // The lambda takes copies and shared pointers, not this or op. Progress can thus be
            // stored even if the operation is dropped, and the thread never becomes the
            // operation's last owner, whose destructor would wait for that same thread.
            op->reading_ = std::async(
                std::launch::async, [ctx = context, path = full(file), n, progress = op->progress_]() {
                    SceneLoadOperation::Read r;
                    std::string text;
                    if (JsonFile::read(path, n, text, r.errors)) {
                        progress->store(0.1f);
                        r.blueprint = compileText(*ctx, text, n, r.errors, progress.get(), Kind::Scene);
                    }
                    return r;
                });
        } catch (const std::exception& e) {
            // std::async throws when no thread can be started. The operation goes back already
            // failed and is not queued, so poll never meets one without a future.
            op->finish({{n, "", std::string("cannot start loading: ") + e.what()}});
            return op;
        }
        pending.push_back(op);
        return op;
    }

    // At the end of each frame: loads whose reading is done are built, in the order they were asked for.
    void poll() {
        while (!pending.empty()) {
            // Refers to the operation, not to the vector's slot: a listener run by install may
            // start another load and make the vector reallocate.
            SceneLoadOperation& op = *pending.front();
            if (waitForReads) op.reading_.wait();
            // Stopping at the first unfinished read keeps the order. If the second load is ready
            // and the first is not, neither is built this frame; if both are, both are built and
            // the second replaces the first.
            if (op.reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
            SceneLoadOperation::Read r;
            try {
                // get() rethrows what the loading thread threw and leaves the future invalid,
                // after which wait() on the operation returns at once.
                r = op.reading_.get();
            } catch (const std::exception& e) {
                r.errors.push_back({op.scenePath(), "", std::string("loading failed: ") + e.what()});
            }
            if (r.blueprint && r.errors.empty()) {
                // Install comes before finish, so isDone() turns true only when the scene stands;
                // listeners still see the operation as unfinished.
                install(*r.blueprint, op.scenePath());
                op.finish({});
            } else {
                for (const LoadError& e : r.errors)
                    spdlog::error("scene load: {}", e.text());
                op.finish(std::move(r.errors));
            }
            pending.erase(pending.begin());
        }
    }

    World& world;
    ProjectSettings project;
    std::filesystem::path root;
    std::shared_ptr<const SceneCompiler::Context> context;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending;
    bool waitForReads = false;
    // Keyed by display name, so different spellings that give the same name share one template.
    std::map<std::string, Handle<GameObject>> templates;
    int activeIndex = -1;
    std::string activePath;
    std::vector<std::function<void(const SceneLoader::Loaded&)>> listeners;
};

SceneLoader::SceneLoader(World& world, const TypeRegistry& registry, const ProjectSettings& project,
                         std::filesystem::path assetsRoot)
    : core_(std::make_shared<Core>(world, registry, project, std::move(assetsRoot))) {
    // The world keeps its hooks for good; this one goes quiet once the loader is gone.
    world.addHook(FramePhase::EndOfFrame, [weak = std::weak_ptr<Core>(core_)](World&) {
        // The locked pointer keeps the core alive through the poll, even if a listener destroys
        // the loader meanwhile.
        if (auto core = weak.lock()) core->poll();
    });
}

SceneLoader::~SceneLoader() = default;

// A failed compile returns before install, with the errors and no roots. The display name, not the
// given path, becomes the active path, the same form buildIndexOf is asked with.
LoadResult SceneLoader::loadScene(const std::filesystem::path& file) {
    LoadResult r;
    auto blueprint = core_->compileFile(file, r.errors, Kind::Scene);
    if (!blueprint) return r;
    return core_->install(*blueprint, core_->name(file));
}

// The name also serves as the scene's path: one that matches a scene in the build list gives that
// scene's index.
LoadResult SceneLoader::loadSceneText(std::string_view json, std::string_view fileNameForErrors) {
    LoadResult r;
    const std::string n(fileNameForErrors);
    auto blueprint = compileText(*core_->context, json, n, r.errors, nullptr, Kind::Scene);
    if (!blueprint) return r;
    return core_->install(*blueprint, n);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::loadSceneAsync(int buildIndex) {
    const std::string& path = core_->project.scenePath(buildIndex);
    if (path.empty()) {
        // A bad index still yields an operation, already done and failed, so callers need no null
        // check. Index 5 in a project of 3 scenes reads "no scene with build index 5 (the project
        // lists 3)".
        auto op = std::make_shared<SceneLoadOperation>(buildIndex, std::string());
        op->finish({{"project.json", "/scenes",
                     "no scene with build index " + std::to_string(buildIndex) + " (the project lists " +
                         std::to_string(core_->project.scenes().size()) + ")"}});
        return op;
    }
    return core_->start(buildIndex, path);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::loadSceneAsync(const std::filesystem::path& file) {
    return core_->start(core_->project.buildIndexOf(core_->name(file)), file);
}

void SceneLoader::setWaitForReads(bool on) {
    // Read at each poll, so it also applies to loads already pending.
    core_->waitForReads = on;
}

std::vector<LoadError> SceneLoader::validate(const std::filesystem::path& file) const {
    std::vector<LoadError> errors;
    // The blueprint is dropped at once; only the errors matter here.
    core_->compileFile(file, errors, Kind::Either);
    return errors;
}

std::vector<LoadError> SceneLoader::validateText(std::string_view json,
                                                 std::string_view fileNameForErrors) const {
    std::vector<LoadError> errors;
    compileText(*core_->context, json, std::string(fileNameForErrors), errors, nullptr, Kind::Either);
    return errors;
}

// The error list is written only on failure; a cached or newly built template leaves it as it was.
GameObject* SceneLoader::loadTemplate(const std::filesystem::path& file, std::vector<LoadError>* errors) {
    const std::string n = core_->name(file);
    // An entry whose handle no longer holds an object counts as missing: the file is compiled
    // again and the entry replaced below.
    if (auto it = core_->templates.find(n); it != core_->templates.end() && it->second)
        return it->second.get();
    std::vector<LoadError> found;
    auto blueprint = core_->compileFile(file, found, Kind::Template);
    if (!blueprint) {
        for (const LoadError& e : found)
            spdlog::error("template: {}", e.text());
        if (errors) *errors = std::move(found);
        // Failures are not cached, so the next call reads the file again.
        return nullptr;
    }
    GameObject* t = blueprint->buildTemplate(core_->world);
    core_->templates[n] = Handle<GameObject>(t);
    return t;
}

void SceneLoader::onSceneLoaded(std::function<void(const Loaded&)> listener) {
    core_->listeners.push_back(std::move(listener));
}

int SceneLoader::activeSceneIndex() const {
    return core_->activeIndex;
}
const std::string& SceneLoader::activeScenePath() const {
    return core_->activePath;
}
const ProjectSettings& SceneLoader::project() const {
    return core_->project;
}
const std::filesystem::path& SceneLoader::assetsRoot() const {
    return core_->root;
}

}  // namespace bc
