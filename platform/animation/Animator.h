#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AvatarIKGoal.h"
#include "platform/animation/StateInfo.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class AnimatorGraph;
class AnimatorRuntime;

// Plays an animator graph (assets/animators/*.json) on its object: parameters, one state machine per
// layer, state behaviours, animation events and inverse-kinematics goals. The AnimationSystem advances it
// once per frame in the animation phase, by game time times `speed`; a disabled animator stands still and
// keeps its state. The graph comes from the AnimatorGraphLibrary service the first time the animator is
// enabled; a graph that fails to load leaves the animator idle (the library logs why, once).
//
// Names are hashed, never looked up in a map: keep `parameterId("Speed")` in a static and pass the id in
// per-frame code. An unknown parameter, or one of another type, makes a set do nothing and a get return
// the type's zero.
class Animator final : public Behaviour {
    BC_COMPONENT(Animator, Behaviour)
  public:
    // ---- designer values ----
    AssetRef graph;     // "animators/Hero.json"
    float speed = 1.f;  // negative values count as 0
    bool applyRootMotion = false;

    Animator();
    Animator(const Animator& other);  // the designer values and the graph; the copy starts afresh
    ~Animator() override;

    // A stable hash of the name (FNV-1a): the same number in every run and every animator.
    static int parameterId(std::string_view name);
    static int stateId(std::string_view name);

    // Plays `g` from its default states, parameters at their defaults; null leaves the animator idle.
    void setGraph(std::shared_ptr<const AnimatorGraph> g);
    const AnimatorGraph* boundGraph() const;
    // Back to the default states and parameter values of the graph (nothing when there is none).
    void rebind();

    // ---- parameters ----
    void setBool(int id, bool value);
    void setBool(std::string_view name, bool value) { setBool(parameterId(name), value); }
    void setInteger(int id, int value);
    void setInteger(std::string_view name, int value) { setInteger(parameterId(name), value); }
    void setFloat(int id, float value);
    void setFloat(std::string_view name, float value) { setFloat(parameterId(name), value); }
    // A trigger stays set until a transition that tests it is taken, or until it is reset.
    void setTrigger(int id);
    void setTrigger(std::string_view name) { setTrigger(parameterId(name)); }
    void resetTrigger(int id);
    void resetTrigger(std::string_view name) { resetTrigger(parameterId(name)); }
    bool getBool(int id) const;  // triggers read as bools too
    bool getBool(std::string_view name) const { return getBool(parameterId(name)); }
    int getInteger(int id) const;
    int getInteger(std::string_view name) const { return getInteger(parameterId(name)); }
    float getFloat(int id) const;
    float getFloat(std::string_view name) const { return getFloat(parameterId(name)); }
    bool hasParameter(int id) const;

    // ---- states ----
    // Requests apply at the start of the next animation pass. `layer` -1: the first layer that has a
    // state of that name. An unknown state or layer makes the request do nothing (and logs).
    void play(int stateHash, int layer = -1, float normalizedTime = 0.f);
    void play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
    void crossFade(int stateHash, float duration, int layer = -1);
    void crossFade(std::string_view state, float duration, int layer = -1);
    // While a layer blends, its current state is the one being left and `nextState` the one entered.
    StateInfo currentState(int layer) const;
    StateInfo nextState(int layer) const;  // invalid unless the layer is in a transition
    bool isInTransition(int layer) const;

    int layerCount() const;
    int layerIndex(std::string_view name) const;  // -1 when unknown
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);

    // ---- inverse kinematics: goals the renderer pulls limbs toward, set during onAnimatorIK ----
    void setIKPosition(AvatarIKGoal goal, const glm::vec3& position);
    void setIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);  // clamped to 0-1
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    glm::vec3 getIKPosition(AvatarIKGoal goal) const;
    glm::quat getIKRotation(AvatarIKGoal goal) const;
    float getIKPositionWeight(AvatarIKGoal goal) const;
    float getIKRotationWeight(AvatarIKGoal goal) const;

    // One animation pass of `deltaTime` game seconds (times `speed`): what the AnimationSystem calls.
    void advance(float deltaTime);

    // For event lists: play a state or set a trigger by name.
    void playByName(std::string_view state) { play(state); }
    void setTriggerByName(std::string_view name) { setTrigger(name); }
    void resetTriggerByName(std::string_view name) { resetTrigger(name); }
    void setSpeed(float s) { speed = s; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class AnimationSystem;
    struct IKGoal {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        float positionWeight = 0.f;
        float rotationWeight = 0.f;
    };

    void bindFromLibrary();
    void request(int stateHash, int layer, bool crossFade, float amount, std::string_view nameForLog);
    void runIK();
    void install(std::shared_ptr<const AnimatorGraph> g);

    std::shared_ptr<const AnimatorGraph> graph_;
    std::unique_ptr<AnimatorRuntime> runtime_;
    // A graph change asked for from inside this animator's own pass waits for the pass to end.
    std::shared_ptr<const AnimatorGraph> pendingGraph_;
    std::string boundPath_;
    std::array<IKGoal, kAvatarIKGoalCount> ik_{};
    int systemSlot_ = -1;
    bool bindTried_ = false;
    bool warnedNoLibrary_ = false;
    bool inPass_ = false;
    bool pendingInstall_ = false;
};

}  // namespace bc
