/*
 * Looks up parameters and states by hashed id through sorted lists of id and position pairs, and
 * layers by a plain search on name. The lists are built by index(), which must run after
 * parameters or states change and before any id lookup; a miss gives -1.
 */
#include "platform/animation/AnimatorGraph.h"

#include <algorithm>

#include "platform/animation/StateBehaviour.h"

namespace bc {

namespace {

int findId(const std::vector<std::pair<int, int>>& index, int id) {
    // Positions start at 0, so pairing the id with -1 lands on its first entry. With (5,0), (5,2),
    // (9,1), id 5 gives 0, the lowest of its duplicates, while id 7 lands on 9 and gives -1.
    auto it = std::lower_bound(index.begin(), index.end(), std::pair<int, int>{id, -1});
    return it != index.end() && it->first == id ? it->second : -1;
}

}  // namespace

AnimatorGraph::AnimatorGraph() = default;
AnimatorGraph::~AnimatorGraph() = default;

int AnimatorGraph::findParameter(int id) const {
    return findId(parameterIndex, id);
}

int AnimatorGraph::findState(int layer, int stateId) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    return findId(layers[static_cast<std::size_t>(layer)].stateIndex, stateId);
}

int AnimatorGraph::findLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorGraph::index() {
    parameterIndex.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        parameterIndex.emplace_back(parameters[i].id, static_cast<int>(i));
    std::sort(parameterIndex.begin(), parameterIndex.end());
    for (Layer& layer : layers) {
        layer.stateIndex.clear();
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            layer.stateIndex.emplace_back(layer.states[i].id, static_cast<int>(i));
        std::sort(layer.stateIndex.begin(), layer.stateIndex.end());
    }
}

}  // namespace bc
