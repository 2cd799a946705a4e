/*
 * Turns an animator's layer states into clip times, poses the model's nodes with them and derives
 * the skin matrices. The constructor matches clips to states by id and records where the root
 * rests; each update then cancels the root's horizontal travel from that place.
 */
#include "platform/render/ModelPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"

namespace bc {

ModelPose::ModelPose(std::shared_ptr<const GltfModel> model) : model_(std::move(model)) {
    for (std::size_t i = 0; i < model_->clips().size(); ++i)
        clipByState_.emplace_back(Animator::stateId(model_->clips()[i].name), static_cast<int>(i));
    world_.resize(model_->nodes().size());
    layers_.reserve(8);
    skin_.resize(model_->joints().size());
    // The root: the first joint whose parent is no joint.
    const auto& joints = model_->joints();
    for (int j : joints) {
        const int parent = model_->nodes()[static_cast<std::size_t>(j)].parent;
        if (std::find(joints.begin(), joints.end(), parent) == joints.end()) {
            root_ = j;
            break;
        }
    }
    model_->pose(-1, 0.f, world_);
    if (root_ >= 0) restRoot_ = glm::vec3(world_[static_cast<std::size_t>(root_)][3]);
    model_->skinMatrices(world_, skin_);
}

void ModelPose::update(const Animator* a) {
    clip_ = -1;
    time_ = 0.f;
    layers_.clear();
    if (a) {
        for (int l = 0; l < a->layerCount(); ++l) {
            // The first layer is used whatever its weight.
            if (l > 0 && a->layerWeight(l) <= 0.f) continue;
            const StateInfo s = a->isInTransition(l) ? a->nextState(l) : a->currentState(l);
            if (!s.valid()) continue;
            for (const auto& [hash, clip] : clipByState_)
                if (hash == s.nameHash) {
                    clip_ = clip;
                    // With a 2 second clip, a normalised time of 2.25 wraps to 0.25 and gives 0.5
                    // s when looping; otherwise it is held at 1, the clip's end at 2 s.
                    float t = std::max(s.normalizedTime, 0.f);
                    if (s.loop) t -= std::floor(t);
                    time_ = std::min(t, 1.f) * model_->clips()[static_cast<std::size_t>(clip)].duration;
                    layers_.push_back({clip_, time_});
                }
        }
    }
    model_->pose(layers_, world_);
    model_->skinMatrices(world_, skin_);
    if (root_ < 0) return;
    glm::vec3 drift = glm::vec3(world_[static_cast<std::size_t>(root_)][3]) - restRoot_;
    // Height is left out of the correction, so crouches and jumps in the clip still show.
    drift.y = 0.f;
    if (drift.x == 0.f && drift.z == 0.f) return;
    const glm::mat4 back = glm::translate(glm::mat4(1.f), -drift);
    // Multiplying from the left applies the shift after skinning, moving the whole body as one.
    for (glm::mat4& m : skin_)
        m = back * m;
}

}  // namespace bc
