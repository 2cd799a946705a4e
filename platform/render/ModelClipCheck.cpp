/*
 * Compares the state names of animator graphs with the clips in the models of the figures they
 * drive. Both entry points walk objects through ObjectPaths and differ only in where the walk
 * starts; each visited object goes to one check that appends its problems to a shared list. Models
 * and their error texts are cached between calls.
 */
#include "platform/render/ModelClipCheck.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/render/CharacterFigure.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPaths.h"

namespace bc {

ModelClipCheck::ModelClipCheck(std::filesystem::path assetsRoot, AnimatorGraphLibrary& graphs)
    : root_(std::move(assetsRoot)), graphs_(graphs) {}

// Failed loads are cached as null beside their error text, so a broken file is read once yet still
// reported for each figure that uses it. The raw pointer stays valid because models_ keeps its
// owner and drops nothing.
const GltfModel* ModelClipCheck::model(const std::string& file, std::string& error) {
    if (auto it = models_.find(file); it != models_.end()) {
        error = errors_[file];
        return it->second.get();
    }
    std::vector<LoadError> errors;
    std::shared_ptr<const GltfModel> m = GltfModel::load(root_ / file, errors);
    error = m ? std::string() : (errors.empty() ? "cannot be read" : errors.front().text());
    errors_[file] = error;
    return (models_[file] = std::move(m)).get();
}

void ModelClipCheck::check(const GameObject& o, const std::string& path, std::vector<std::string>& out) {
    for (const auto& c : o.components()) {
        // Matches the exact type by address, which is what makes the static_cast below valid.
        if (&c->type() != &CharacterFigure::staticType()) continue;
        const auto& figure = static_cast<const CharacterFigure&>(*c);
        if (figure.model.empty()) continue;
        std::string error;
        const GltfModel* m = model(figure.model, error);
        if (!m) {
            out.push_back(path + ": model " + figure.model + ": " + error);
            continue;
        }
        const Animator* animator = o.getComponentInParent<Animator>(true);
        const std::string graphPath = animator ? animator->graph.path : std::string();
        const std::shared_ptr<const AnimatorGraph> graph =
            graphPath.empty() ? nullptr : graphs_.get(graphPath);
        // Without an animator, a graph path or a graph there are no states to compare, so nothing
        // is reported.
        if (!graph) continue;
        // A state name used in two layers is checked in both: "Run" without a clip gives two
        // lines, told apart by layer.
        for (const AnimatorGraph::Layer& layer : graph->layers)
            for (const AnimatorGraph::State& state : layer.states)
                if (m->findClip(state.name) < 0)
                    out.push_back(path + ": state \"" + state.name + "\" (layer " + layer.name + ") of " +
                                  graphPath + " has no clip \"" + state.name + "\" in " + figure.model);
    }
}

std::vector<std::string> ModelClipCheck::in(const World& world) {
    std::vector<std::string> out;
    ObjectPaths::in(world, [&](const GameObject& o, const std::string& path) { check(o, path, out); });
    return out;
}

std::vector<std::string> ModelClipCheck::under(const GameObject& root) {
    std::vector<std::string> out;
    ObjectPaths::under(root, [&](const GameObject& o, const std::string& path) { check(o, path, out); });
    return out;
}

}  // namespace bc
