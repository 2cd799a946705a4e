#pragma once
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GltfModel.h"

namespace bc {

class Animator;

// A skinned model posed by an animator: each layer's current state (the state entered, during a
// transition) plays the model's clip of the same name, at the state's normalised time (a looping state
// wraps); the layers' clips are laid over each other in order, a later one's channels replacing the earlier
// ones' for the nodes they key (GltfModel::pose); a layer of weight 0 shows nothing. No animator, or
// no state with a clip: the rest pose. The skeleton's root keeps its place across the ground (the
// object's transform carries the motion: the controller moves it, or the animator when its graph
// applies root motion); its height is the clip's. Arrays are sized once: posing allocates nothing.
class ModelPose {
  public:
    explicit ModelPose(std::shared_ptr<const GltfModel> model);

    void update(const Animator* animator);
    const GltfModel& model() const { return *model_; }
    const std::shared_ptr<const GltfModel>& shared() const { return model_; }
    std::span<const glm::mat4> skin() const { return skin_; }
    std::span<const glm::mat4> nodes() const { return world_; }
    int clip() const { return clip_; }   // the last layer's clip; -1: the rest pose
    float time() const { return time_; }  // seconds into the clip

  private:
    std::shared_ptr<const GltfModel> model_;
    std::vector<std::pair<int, int>> clipByState_;  // Animator::stateId(clip name), clip
    std::vector<GltfModel::ClipTime> layers_;        // this frame's clip of each layer that has one
    std::vector<glm::mat4> world_, skin_;
    int root_ = -1;  // the skeleton's root node
    glm::vec3 restRoot_{0.f};
    int clip_ = -1;
    float time_ = 0.f;
};

}  // namespace bc
