/*
 * Keeps one entry per normalised path and answers repeated requests from it, failures included.
 * get and put both turn the path into a key, have the loader build a graph, and store the outcome
 * through remember, which also logs a failure. validate runs the same loader but leaves the cache
 * alone.
 */
#include "platform/animation/AnimatorGraphLibrary.h"

#include <spdlog/spdlog.h>

#include "platform/animation/AnimatorGraph.h"
#include "platform/scene/World.h"

namespace bc {

AnimatorGraphLibrary::AnimatorGraphLibrary(World& world, const TypeRegistry& registry,
                                           std::filesystem::path assetsRoot)
    : world_(world), loader_(registry, std::move(assetsRoot)) {
    world_.setService(this);
}

AnimatorGraphLibrary::~AnimatorGraphLibrary() {
    // Another library may have registered itself in the meantime; only the one still in place
    // withdraws.
    if (world_.service<AnimatorGraphLibrary>() == this) world_.setService<AnimatorGraphLibrary>(nullptr);
}

// Purely lexical: "animators/./Hero.json" and "animators/old/../Hero.json" both become
// "animators/Hero.json" and share one entry.
std::string AnimatorGraphLibrary::key(std::string_view path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

AnimatorGraphLibrary::Entry& AnimatorGraphLibrary::remember(std::string k,
                                                            std::shared_ptr<const AnimatorGraph> graph,
                                                            std::vector<LoadError> errors) {
    if (!graph) {
        if (errors.empty()) errors.push_back({k, "", "the graph could not be read"});
        spdlog::error("animator graph {} did not load; animators playing it stay idle:\n{}", k,
                      describe(errors));
    }
    // put may hit an existing entry, which is overwritten in place; whoever holds the earlier
    // shared_ptr keeps that graph alive. unordered_map does not move its elements, so the returned
    // reference survives later insertions.
    Entry& e = cache_[std::move(k)];
    e.graph = std::move(graph);
    e.errors = std::move(errors);
    return e;
}

std::shared_ptr<const AnimatorGraph> AnimatorGraphLibrary::get(std::string_view path) {
    std::string k = key(path);
    if (auto it = cache_.find(k); it != cache_.end()) return it->second.graph;
    std::vector<LoadError> errors;
    auto graph = loader_.loadFile(k, errors);
    return remember(std::move(k), std::move(graph), std::move(errors)).graph;
}

std::shared_ptr<const AnimatorGraph> AnimatorGraphLibrary::put(std::string_view path, std::string_view json) {
    std::string k = key(path);
    std::vector<LoadError> errors;
    auto graph = loader_.loadText(json, k, errors);
    return remember(std::move(k), std::move(graph), std::move(errors)).graph;
}

const std::vector<LoadError>& AnimatorGraphLibrary::errors(std::string_view path) const {
    static const std::vector<LoadError> kNone;
    auto it = cache_.find(key(path));
    return it == cache_.end() ? kNone : it->second.errors;
}

std::vector<LoadError> AnimatorGraphLibrary::validate(std::string_view path) const {
    std::vector<LoadError> errors;
    (void)loader_.loadFile(key(path), errors);
    return errors;
}

}  // namespace bc
