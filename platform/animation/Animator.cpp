/*
 * Drives one animator graph for one object: names are hashed to ids, parameter changes and state
 * requests go to a runtime made for the bound graph, and the pass advances that runtime and then
 * runs the inverse-kinematics callbacks. The graph is shared and constant, while the runtime
 * belongs to this animator; without one, parameter getters return zeros and parameter setters and
 * state requests do nothing. Swapping the graph replaces the runtime, so a swap asked for during
 * the pass is parked until the pass ends.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/animation/AnimatorRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// The arithmetic is unsigned so that the multiplication wraps, and each char goes through unsigned
// char so that bytes above 127 hash alike on platforms with signed and unsigned char. The result
// can be negative as an int, so a negative id is not a sign of a missing name.
int fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (const char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

std::size_t goalIndex(AvatarIKGoal g) {
    // A goal past the end falls on the last slot, which keeps the array access in range.
    return std::min(static_cast<std::size_t>(g), static_cast<std::size_t>(kAvatarIKGoalCount - 1));
}

// Leaves the pass flag as it found it, however the pass ends.
class PassScope {
  public:
    explicit PassScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~PassScope() { flag_ = false; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace

Animator::Animator() = default;

// The graph is shared but the runtime is new, so parameter values and current states are not
// carried over. Members missing from the list take their defaults: the inverse-kinematics goals
// are reset, and systemSlot_ is -1 because the copy has not joined the system.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      graph(other.graph),
      speed(other.speed),
      applyRootMotion(other.applyRootMotion),
      graph_(other.graph_),
      boundPath_(other.boundPath_),
      bindTried_(other.bindTried_) {
    if (graph_) runtime_ = std::make_unique<AnimatorRuntime>(graph_);
}

Animator::~Animator() = default;

int Animator::parameterId(std::string_view name) {
    return fnv1a(name);
}
int Animator::stateId(std::string_view name) {
    return fnv1a(name);
}

void Animator::install(std::shared_ptr<const AnimatorGraph> g) {
    // Replacing runtime_ here would destroy it while its own advance is still on the stack. A
    // second change in the same pass overwrites the first. The separate flag is needed because
    // null is a valid graph to wait for.
    if (inPass_) {
        pendingGraph_ = std::move(g);
        pendingInstall_ = true;
        return;
    }
    graph_ = std::move(g);
    runtime_ = graph_ ? std::make_unique<AnimatorRuntime>(graph_) : nullptr;
}

void Animator::setGraph(std::shared_ptr<const AnimatorGraph> g) {
    // Marks the choice as made, so that onCreate and onEnable do not replace it from the library,
    // even when the graph given is null.
    bindTried_ = true;
    boundPath_ = g ? g->file : std::string();
    install(std::move(g));
}

const AnimatorGraph* Animator::boundGraph() const {
    return pendingInstall_ ? pendingGraph_.get() : graph_.get();
}

// If the designer path differs from the one last bound, the graph is fetched anew. Otherwise the
// same graph is installed again, and the fresh runtime is what brings back the defaults. During a
// pass a waiting graph takes precedence over the one still running.
void Animator::rebind() {
    if (!graph.empty() && graph.path != boundPath_) {
        bindFromLibrary();
        return;
    }
    install(pendingInstall_ ? pendingGraph_ : graph_);
}

void Animator::bindFromLibrary() {
    if (graph.empty()) return;
    auto* library = attached() ? world().service<AnimatorGraphLibrary>() : nullptr;
    if (!library) {
        if (!warnedNoLibrary_)
            spdlog::error("Animator on \"{}\": no animator graph library to read {} from; it stays idle",
                          gameObject().name(), graph.path);
        warnedNoLibrary_ = true;
        return;  // tried again when next enabled
    }
    // Set before the load, so a file that fails is not read again on each enable.
    bindTried_ = true;
    boundPath_ = graph.path;
    // A file that fails gives null: the library has said why, once, and the animator stays idle.
    install(library->get(graph.path));
}

// ---- lifecycle ----

void Animator::onCreate() {
    if (!graph_ && !bindTried_) bindFromLibrary();
}

void Animator::onEnable() {
    if (!graph_ && !bindTried_) bindFromLibrary();
    if (auto* system = world().service<AnimationSystem>()) system->add(*this);
}

void Animator::onDisable() {
    if (auto* system = world().service<AnimationSystem>()) system->remove(*this);
}

// Removing again after onDisable does no harm: the system ignores an item that holds no slot.
void Animator::onDestroy() {
    if (auto* system = world().service<AnimationSystem>()) system->remove(*this);
}

// ---- parameters ----

void Animator::setBool(int id, bool value) {
    if (!runtime_) return;
    if (AnimatorValue* v = runtime_->value(id, AnimatorParameterType::Bool)) v->i = value ? 1 : 0;
}

void Animator::setInteger(int id, int value) {
    if (!runtime_) return;
    if (AnimatorValue* v = runtime_->value(id, AnimatorParameterType::Int)) v->i = value;
}

void Animator::setFloat(int id, float value) {
    if (!runtime_) return;
    if (AnimatorValue* v = runtime_->value(id, AnimatorParameterType::Float)) v->f = value;
}

void Animator::setTrigger(int id) {
    if (!runtime_) return;
    if (AnimatorValue* v = runtime_->value(id, AnimatorParameterType::Trigger)) v->i = 1;
}

void Animator::resetTrigger(int id) {
    if (!runtime_) return;
    if (AnimatorValue* v = runtime_->value(id, AnimatorParameterType::Trigger)) v->i = 0;
}

bool Animator::getBool(int id) const {
    const AnimatorValue* v = runtime_ ? runtime_->boolOrTrigger(id) : nullptr;
    return v && v->i != 0;
}

int Animator::getInteger(int id) const {
    const AnimatorValue* v = runtime_ ? runtime_->value(id, AnimatorParameterType::Int) : nullptr;
    return v ? v->i : 0;
}

float Animator::getFloat(int id) const {
    const AnimatorValue* v = runtime_ ? runtime_->value(id, AnimatorParameterType::Float) : nullptr;
    return v ? v->f : 0.f;
}

bool Animator::hasParameter(int id) const {
    return runtime_ && runtime_->graph().findParameter(id) >= 0;
}

// ---- states ----

void Animator::request(int stateHash, int layer, bool crossFade, float amount, std::string_view nameForLog) {
    // Resolves the state to an index now, while the runtime is only told what to do later. The
    // amount is a start time for a play and a duration for a cross-fade.
    if (!runtime_) return;
    const AnimatorGraph& g = runtime_->graph();
    int state = -1;
    if (layer < 0) {
        // Stops at the first layer that has the state. If only layer 1 has it, layer 0 gives -1,
        // layer 1 gives its index, and layer becomes 1; if none has it, layer stays negative and
        // the warning below is logged.
        for (int l = 0; l < static_cast<int>(g.layers.size()) && state < 0; ++l)
            if ((state = g.findState(l, stateHash)) >= 0) layer = l;
    } else {
        // A layer past the end also gives -1 here, so it takes the same warning path as an unknown
        // state.
        state = g.findState(layer, stateHash);
    }
    if (state < 0) {
        if (nameForLog.empty())
            spdlog::warn("Animator on \"{}\": no state with id {} in layer {} of {}", gameObject().name(),
                         stateHash, layer, g.file);
        else
            spdlog::warn("Animator on \"{}\": no state \"{}\" in layer {} of {}", gameObject().name(),
                         nameForLog, layer, g.file);
        return;
    }
    runtime_->request(layer, crossFade ? AnimatorRuntime::Request::CrossFade : AnimatorRuntime::Request::Play,
                      state, amount);
}

void Animator::play(int stateHash, int layer, float normalizedTime) {
    request(stateHash, layer, false, normalizedTime, {});
}
void Animator::play(std::string_view state, int layer, float normalizedTime) {
    request(stateId(state), layer, false, normalizedTime, state);
}
void Animator::crossFade(int stateHash, float duration, int layer) {
    request(stateHash, layer, true, duration, {});
}
void Animator::crossFade(std::string_view state, float duration, int layer) {
    request(stateId(state), layer, true, duration, state);
}

StateInfo Animator::currentState(int layer) const {
    return runtime_ && layer >= 0 && layer < layerCount() ? runtime_->current(layer) : StateInfo{};
}

StateInfo Animator::nextState(int layer) const {
    return runtime_ && layer >= 0 && layer < layerCount() ? runtime_->next(layer) : StateInfo{};
}

bool Animator::isInTransition(int layer) const {
    return runtime_ && layer >= 0 && layer < layerCount() && runtime_->inTransition(layer);
}

int Animator::layerCount() const {
    return runtime_ ? static_cast<int>(runtime_->graph().layers.size()) : 0;
}

int Animator::layerIndex(std::string_view name) const {
    return runtime_ ? runtime_->graph().findLayer(name) : -1;
}

float Animator::layerWeight(int layer) const {
    // No null test is needed for runtime_: without one layerCount() is 0 and no layer passes the
    // range check.
    return layer >= 0 && layer < layerCount() ? runtime_->weight(layer) : 0.f;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) runtime_->setWeight(layer, std::clamp(weight, 0.f, 1.f));
}

// ---- inverse kinematics ----

void Animator::setIKPosition(AvatarIKGoal goal, const glm::vec3& position) {
    // Goals are kept in the component, not the runtime, so they last from pass to pass and through
    // a graph change until set again.
    ik_[goalIndex(goal)].position = position;
}
void Animator::setIKRotation(AvatarIKGoal goal, const glm::quat& rotation) {
    ik_[goalIndex(goal)].rotation = rotation;
}
void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    ik_[goalIndex(goal)].positionWeight = std::clamp(weight, 0.f, 1.f);
}
void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[goalIndex(goal)].rotationWeight = std::clamp(weight, 0.f, 1.f);
}
glm::vec3 Animator::getIKPosition(AvatarIKGoal goal) const {
    return ik_[goalIndex(goal)].position;
}
glm::quat Animator::getIKRotation(AvatarIKGoal goal) const {
    return ik_[goalIndex(goal)].rotation;
}
float Animator::getIKPositionWeight(AvatarIKGoal goal) const {
    return ik_[goalIndex(goal)].positionWeight;
}
float Animator::getIKRotationWeight(AvatarIKGoal goal) const {
    return ik_[goalIndex(goal)].rotationWeight;
}

// ---- the pass ----

void Animator::advance(float deltaTime) {
    // The inPass_ test keeps a callback from starting a second pass inside the running one.
    if (!runtime_ || inPass_) return;
    {
        // Cleared on scope exit even if a callback throws; a flag left true would make each later
        // advance return at once.
        PassScope scope(inPass_);
        // A frame of 0.02 s at speed 1.5 advances 0.03 s. A speed of -1 gives 0, and the pass
        // still runs, so waiting requests and callbacks are not skipped.
        const double dt =
            static_cast<double>(std::max(deltaTime, 0.f)) * static_cast<double>(std::max(speed, 0.f));
        runtime_->advance(*this, dt);
        runIK();
    }
    // Must come after the scope above has closed, or install would see inPass_ still true and park
    // the graph again. If the pass throws, this is not reached and the graph waits for the next
    // pass that completes.
    if (pendingInstall_) {
        pendingInstall_ = false;
        install(std::move(pendingGraph_));
        pendingGraph_.reset();
    }
}

void Animator::runIK() {
    // This reference stays good through the callbacks because a graph change made in one of them
    // is parked until the pass ends.
    const auto& layers = runtime_->graph().layers;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        if (!layers[l].ikPass) continue;
        // Walked by index: a callback that adds a component may move the list.
        const auto& components = gameObject().components();
        // The size is read afresh at each step, so the loop follows a list that grows or shrinks
        // under it.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            // The callback bit is tested before the cast, so only types that declare onAnimatorIK
            // are treated as a Behaviour.
            if (!(c->type().callbacks & kOnAnimatorIK)) continue;
            auto* b = static_cast<Behaviour*>(c);
            if (b->isActiveAndEnabled()) b->onAnimatorIK(static_cast<int>(l));
        }
    }
}

}  // namespace bc
