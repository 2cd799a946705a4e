#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/AnimatorGraph.h"
#include "platform/animation/StateInfo.h"
#include "platform/runtime/Handle.h"

namespace bc {

class Animator;
class StateBehaviour;
struct Operation;

// One animator's run of a shared graph: parameter values, where each layer stands, its own copies of the
// state behaviours, and the components its animation events call. All of it is sized when the graph is
// bound, so a pass allocates nothing.
class AnimatorRuntime {
  public:
    explicit AnimatorRuntime(std::shared_ptr<const AnimatorGraph> graph);
    ~AnimatorRuntime();
    AnimatorRuntime(const AnimatorRuntime&) = delete;
    AnimatorRuntime& operator=(const AnimatorRuntime&) = delete;

    const AnimatorGraph& graph() const { return *graph_; }

    // Values by parameter index; null when the graph has no parameter `id` of that type.
    AnimatorValue* value(int id, AnimatorParameterType type);
    const AnimatorValue* value(int id, AnimatorParameterType type) const;
    AnimatorValue* boolOrTrigger(int id);
    const AnimatorValue* boolOrTrigger(int id) const;

    enum class Request : std::uint8_t { None, Play, CrossFade };
    void request(int layer, Request kind, int state, float amount);

    StateInfo current(int layer) const;
    StateInfo next(int layer) const;
    bool inTransition(int layer) const;
    float weight(int layer) const { return layers_[static_cast<std::size_t>(layer)].weight; }
    void setWeight(int layer, float w) { layers_[static_cast<std::size_t>(layer)].weight = w; }

    // One pass of `dt` seconds (already times the animator's speed).
    void advance(Animator& animator, double dt);

    // How many times, between normalised times `from` (included) and `to` (excluded), a state passes the
    // point `at` of its play: once per loop when it loops, at most once when it does not.
    static int passes(double from, double to, double at, bool loop);

  private:
    struct Playing {
        int state = -1;
        double time = 0.0;  // normalised
        double previous = 0.0;
    };
    struct Layer {
        Playing current;
        Playing next;
        double blendElapsed = 0.0;
        double blendDuration = 0.0;
        float weight = 1.f;
        bool transitioning = false;
        bool entered = false;  // the default state is entered in the first pass
        Request request = Request::None;
        int requestState = -1;
        float requestAmount = 0.f;  // normalised start time for Play, blend seconds for CrossFade
    };
    struct EventTarget {
        HandleBase component;
        const Operation* operation = nullptr;
        std::size_t componentsSeen = 0;  // how many components the object had when nothing was found
        bool missing = false;
    };

    const AnimatorGraph::State& stateOf(std::size_t layer, int state) const {
        return graph_->layers[layer].states[static_cast<std::size_t>(state)];
    }
    StateInfo info(std::size_t layer, const Playing& p) const;
    void applyRequest(Animator& a, std::size_t layer);
    void step(std::size_t layer, Playing& p, double dt) const;
    void fireEvents(Animator& a, std::size_t layer, const Playing& p);
    void fire(Animator& a, std::size_t eventIndex);
    const AnimatorGraph::Transition* pick(std::size_t layer) const;
    bool holds(const AnimatorGraph::Transition& t, std::size_t layer) const;
    void take(Animator& a, std::size_t layer, const AnimatorGraph::Transition& t);
    void startBlend(Animator& a, std::size_t layer, int state, double duration);
    using Notice = void (StateBehaviour::*)(Animator&, const StateInfo&, int);
    void notify(Animator& a, std::size_t layer, const Playing& p, Notice notice);
    void enter(Animator& a, std::size_t layer, const Playing& p);
    void update(Animator& a, std::size_t layer, const Playing& p);
    void exit(Animator& a, std::size_t layer, const Playing& p);

    std::shared_ptr<const AnimatorGraph> graph_;
    std::vector<AnimatorValue> values_;
    std::vector<Layer> layers_;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours_;
    std::vector<EventTarget> events_;
};

}  // namespace bc
