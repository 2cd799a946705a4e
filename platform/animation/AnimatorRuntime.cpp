/*
 * Runs one animator through a shared graph that it does not change. Parameter setters and
 * request() only store what is wanted; advance() acts on it, layer by layer in index order: a
 * waiting request or the first entry, then time, events, the end of a blend, the choice of a
 * transition, and the behaviour updates. The layers share one set of parameter values, so a
 * trigger used up by one layer is already off for the layers after it in that pass. Graph indexes
 * for states, events and behaviours also index the vectors here.
 */
#include "platform/animation/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/animation/Animator.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {

// A frame that jumps over many loops of a very short state fires its events once per loop, up to this.
constexpr int kMaxEventRepeats = 16;

// unique_ptr cannot convert itself to a derived type, so ownership is released and wrapped again.
// The cast relies on the clone having the prototype's own type.
std::unique_ptr<StateBehaviour> copyOf(const StateBehaviour& prototype) {
    std::unique_ptr<Component> c = prototype.type().clone(prototype);
    return std::unique_ptr<StateBehaviour>(static_cast<StateBehaviour*>(c.release()));
}

}  // namespace

// Each vector matches its list in the graph entry for entry, so a graph index can be used here
// unchanged. The default states are only set, not entered: onStateEnter needs an Animator, which
// comes with the first advance().
AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorGraph> graph) : graph_(std::move(graph)) {
    values_.reserve(graph_->parameters.size());
    for (const auto& p : graph_->parameters)
        values_.push_back(p.defaultValue);
    layers_.resize(graph_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].current.state = graph_->layers[i].defaultState;
        layers_[i].weight = graph_->layers[i].weight;
    }
    behaviours_.reserve(graph_->behaviours.size());
    for (const auto& b : graph_->behaviours)
        behaviours_.push_back(copyOf(*b));
    events_.resize(graph_->events.size());
}

AnimatorRuntime::~AnimatorRuntime() = default;

// The type has to match too, so a caller cannot read a Float parameter as an integer.
AnimatorValue* AnimatorRuntime::value(int id, AnimatorParameterType type) {
    const int i = graph_->findParameter(id);
    if (i < 0 || graph_->parameters[static_cast<std::size_t>(i)].type != type) return nullptr;
    return &values_[static_cast<std::size_t>(i)];
}

const AnimatorValue* AnimatorRuntime::value(int id, AnimatorParameterType type) const {
    // Casting const away is sound because the other overload changes no member; it keeps the
    // lookup in one place.
    return const_cast<AnimatorRuntime*>(this)->value(id, type);
}

// Both types keep their state in the integer member, where holds() tests for non-zero and take()
// resets to 0.
AnimatorValue* AnimatorRuntime::boolOrTrigger(int id) {
    const int i = graph_->findParameter(id);
    if (i < 0) return nullptr;
    const auto t = graph_->parameters[static_cast<std::size_t>(i)].type;
    if (t != AnimatorParameterType::Bool && t != AnimatorParameterType::Trigger) return nullptr;
    return &values_[static_cast<std::size_t>(i)];
}

const AnimatorValue* AnimatorRuntime::boolOrTrigger(int id) const {
    return const_cast<AnimatorRuntime*>(this)->boolOrTrigger(id);
}

// One slot per layer: a second request before the layer's next turn replaces the first. The
// indexes are used unchecked, so the caller must pass valid ones.
void AnimatorRuntime::request(int layer, Request kind, int state, float amount) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    l.request = kind;
    l.requestState = state;
    l.requestAmount = amount;
}

StateInfo AnimatorRuntime::info(std::size_t layer, const Playing& p) const {
    const AnimatorGraph::State& s = stateOf(layer, p.state);
    return StateInfo{s.name, s.id, static_cast<float>(p.time), s.length, s.speed, s.loop};
}

StateInfo AnimatorRuntime::current(int layer) const {
    const auto i = static_cast<std::size_t>(layer);
    return info(i, layers_[i].current);
}

// Outside a blend l.next may still hold an old state, so an empty info, whose valid() is false, is
// given instead.
StateInfo AnimatorRuntime::next(int layer) const {
    const auto i = static_cast<std::size_t>(layer);
    return layers_[i].transitioning ? info(i, layers_[i].next) : StateInfo{};
}

bool AnimatorRuntime::inTransition(int layer) const {
    return layers_[static_cast<std::size_t>(layer)].transitioning;
}

// Example with from 0.9, to 2.3, at 0.25: lo = ceil(0.65) = 1 and hi = ceil(2.05) = 3, so a
// looping state passes 2 points, 1.25 and 2.25. Without looping hi drops to 1 and the result is 0,
// as the single point 0.25 is already behind.
int AnimatorRuntime::passes(double from, double to, double at, bool loop) {
    // Written as a negation so that NaN gives 0 as well as a pass that stands still or runs
    // backwards.
    if (!(to > from)) return 0;
    // Points at + k (k = 0, 1, ...) with from <= point < to.
    const double lo = std::max(std::ceil(from - at), 0.0);
    // A point exactly at `to` is left out here and counted by the next pass, which starts there,
    // so it is neither lost nor doubled.
    double hi = std::ceil(to - at);
    if (!loop) hi = std::min(hi, 1.0);
    if (hi <= lo) return 0;
    // Capped before the cast, since converting a double beyond the range of int is undefined.
    return static_cast<int>(std::min(hi - lo, 1e9));
}

void AnimatorRuntime::advance(Animator& a, double dt) {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        // A request made before the first pass takes the place of the plain entry; applyRequest()
        // sets `entered` itself.
        if (l.request != Request::None) {
            applyRequest(a, i);
        } else if (!l.entered) {
            l.entered = true;
            enter(a, i, l.current);
        }
        step(i, l.current, dt);
        if (l.transitioning) {
            step(i, l.next, dt);
            l.blendElapsed += dt;
        }
        // Events fire before a blend can end, so the state being left still gets those of its last
        // stretch.
        fireEvents(a, i, l.current);
        if (l.transitioning) fireEvents(a, i, l.next);
        // Only passes after the transition was picked count: a 0.25 s blend with passes of 0.1 s
        // ends in the third one. The exit must come before `current` is overwritten, as it reports
        // the old state.
        if (l.transitioning && l.blendElapsed >= l.blendDuration) {
            exit(a, i, l.current);
            l.current = l.next;
            l.transitioning = false;
        }
        // No transition starts while a blend runs; a trigger set meanwhile waits for its end.
        if (!l.transitioning)
            if (const AnimatorGraph::Transition* t = pick(i)) take(a, i, *t);
        // Runs after the choice of transition, so a state entered just above gets its first update
        // in the same pass, still at time 0.
        update(a, i, l.current);
        if (l.transitioning) update(a, i, l.next);
    }
}

void AnimatorRuntime::applyRequest(Animator& a, std::size_t layer) {
    Layer& l = layers_[layer];
    const Request kind = l.request;
    // Cleared before any callback runs, so a request made inside onStateExit or onStateEnter is
    // kept for the layer's next turn.
    l.request = Request::None;
    // A cross-fade of zero or negative length falls through to the hard switch below.
    if (kind == Request::CrossFade && l.requestAmount > 0.f) {
        // The default state must be entered before it is faded out, or its behaviours would get an
        // exit without an enter.
        if (!l.entered) {
            l.entered = true;
            enter(a, layer, l.current);
        }
        if (l.transitioning) {
            // A blend cut short: its destination becomes the state we fade out of.
            exit(a, layer, l.current);
            l.current = l.next;
            l.transitioning = false;
        }
        startBlend(a, layer, l.requestState, l.requestAmount);
        return;
    }
    // A hard switch during a blend leaves two states, and both have to be told.
    if (l.entered) {
        exit(a, layer, l.current);
        if (l.transitioning) exit(a, layer, l.next);
    }
    // The amount is a start time only for Play; for a cross-fade it is seconds, so that starts at
    // 0.
    const double start = kind == Request::Play ? std::max(0.0, static_cast<double>(l.requestAmount)) : 0.0;
    l.transitioning = false;
    l.entered = true;
    // `previous` equals the start, so events before it do not fire: starting at 0.5 skips an event
    // at 0.25 until a loop brings it round at 1.25.
    l.current = Playing{l.requestState, start, start};
    enter(a, layer, l.current);
}

// Time counts plays, not seconds: 0.5 s at speed 2 in a state of length 4 adds 0.25. It is not
// wrapped for loops, because passes() needs the whole part. The length must not be 0.
void AnimatorRuntime::step(std::size_t layer, Playing& p, double dt) const {
    const AnimatorGraph::State& s = stateOf(layer, p.state);
    p.previous = p.time;
    p.time += dt * static_cast<double>(s.speed) / static_cast<double>(s.length);
}

// The layer's weight plays no part here. When a pass covers several loops, all repeats of one
// event come before the next event in the list.
void AnimatorRuntime::fireEvents(Animator& a, std::size_t layer, const Playing& p) {
    const AnimatorGraph::State& s = stateOf(layer, p.state);
    for (int e = 0; e < s.eventCount; ++e) {
        const auto index = static_cast<std::size_t>(s.firstEvent + e);
        const int n =
            std::min(passes(p.previous, p.time, graph_->events[index].time, s.loop), kMaxEventRepeats);
        for (int k = 0; k < n; ++k)
            fire(a, index);
    }
}

void AnimatorRuntime::fire(Animator& a, std::size_t eventIndex) {
    EventTarget& t = events_[eventIndex];
    const AnimatorGraph::Event& ev = graph_->events[eventIndex];
    if (!t.component) {
        // Found on first use, and again when that component goes; the object is searched again for a
        // missing operation only once its components change.
        const auto& components = a.gameObject().components();
        if (t.missing && components.size() == t.componentsSeen) return;
        // Reset because an operation left from a component that has gone would look like a find in
        // the test after the loop.
        t.operation = nullptr;
        for (const auto& c : components) {
            const Operation* op = c->type().findOperation(ev.operation);
            // The first component in order with a callable operation gets the event; one without
            // an invoke function is passed over.
            if (op && op->invoke) {
                t.component = HandleBase(c.get());
                t.operation = op;
                break;
            }
        }
        if (!t.operation) {
            if (!t.missing)
                spdlog::warn("animation event \"{}\" of {} on \"{}\": no component there has that operation",
                             ev.operation, graph_->file, a.gameObject().name());
            t.missing = true;
            t.componentsSeen = components.size();
            return;
        }
        // Ends the silence, so losing the component later logs a new warning.
        t.missing = false;
    }
    t.operation->invoke(*static_cast<Component*>(t.component.raw()), *t.operation, ev.argument);
}

bool AnimatorRuntime::holds(const AnimatorGraph::Transition& t, std::size_t layer) const {
    // With exit time 0.75 in a looping state, a pass from 0.70 to 0.80 is open and one from 0.80
    // to 0.90 is not, until 1.75. The conditions must hold in that same pass.
    if (t.hasExitTime) {
        const Playing& p = layers_[layer].current;
        const AnimatorGraph::State& s = stateOf(layer, p.state);
        // A looping state offers an exit time below 1 once per loop, as it passes; otherwise the
        // transition stays open from the exit time on.
        const bool reached = s.loop && t.exitTime < 1.f ? passes(p.previous, p.time, t.exitTime, true) > 0
                                                        : p.time >= static_cast<double>(t.exitTime);
        if (!reached) return false;
    }
    // All conditions must hold; with an empty list the exit time alone decides.
    for (const AnimatorGraph::Condition& c : t.conditions) {
        const AnimatorValue& v = values_[static_cast<std::size_t>(c.parameter)];
        const bool isFloat = c.type == AnimatorParameterType::Float;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.i != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v.i == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = isFloat ? v.f > c.threshold.f : v.i > c.threshold.i;
                break;
            case AnimatorConditionMode::Less:
                ok = isFloat ? v.f < c.threshold.f : v.i < c.threshold.i;
                break;
            case AnimatorConditionMode::Equals:
                ok = isFloat ? v.f == c.threshold.f : v.i == c.threshold.i;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = isFloat ? v.f != c.threshold.f : v.i != c.threshold.i;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// The first transition that holds wins, so list order is priority, and the any-state list comes
// before the state's own. The self check keeps a condition that stays true from restarting the
// same state again and again.
const AnimatorGraph::Transition* AnimatorRuntime::pick(std::size_t layer) const {
    const AnimatorGraph::Layer& g = graph_->layers[layer];
    const int current = layers_[layer].current.state;
    for (const AnimatorGraph::Transition& t : g.anyState)
        if ((t.to != current || t.canTransitionToSelf) && holds(t, layer)) return &t;
    for (const AnimatorGraph::Transition& t : g.states[static_cast<std::size_t>(current)].transitions)
        if (holds(t, layer)) return &t;
    return nullptr;
}

// Only the triggers of the transition taken are used up, and before any callback, so one set again
// inside a callback survives.
void AnimatorRuntime::take(Animator& a, std::size_t layer, const AnimatorGraph::Transition& t) {
    if (t.usesTrigger)
        for (const AnimatorGraph::Condition& c : t.conditions)
            if (c.type == AnimatorParameterType::Trigger)
                values_[static_cast<std::size_t>(c.parameter)].i = 0;
    if (t.duration > 0.f) {
        startBlend(a, layer, t.to, t.duration);
        return;
    }
    // Without a duration exit and enter happen at once; with one, the exit waits for advance() to
    // end the blend.
    Layer& l = layers_[layer];
    exit(a, layer, l.current);
    l.current = Playing{t.to, 0.0, 0.0};
    enter(a, layer, l.current);
}

// `current` keeps playing beside `next`. No blend may be running here, or the old `next` would be
// dropped without its exit; both callers see to that first.
void AnimatorRuntime::startBlend(Animator& a, std::size_t layer, int state, double duration) {
    Layer& l = layers_[layer];
    l.next = Playing{state, 0.0, 0.0};
    l.transitioning = true;
    l.blendElapsed = 0.0;
    l.blendDuration = duration;
    enter(a, layer, l.next);
}

// The info is taken once, so all behaviours of the state are given the same snapshot.
void AnimatorRuntime::notify(Animator& a, std::size_t layer, const Playing& p, Notice notice) {
    const AnimatorGraph::State& s = stateOf(layer, p.state);
    if (s.behaviourCount == 0) return;
    const StateInfo si = info(layer, p);
    for (int b = 0; b < s.behaviourCount; ++b)
        (behaviours_[static_cast<std::size_t>(s.firstBehaviour + b)].get()->*notice)(a, si,
                                                                                     static_cast<int>(layer));
}

void AnimatorRuntime::enter(Animator& a, std::size_t layer, const Playing& p) {
    notify(a, layer, p, &StateBehaviour::onStateEnter);
}
void AnimatorRuntime::update(Animator& a, std::size_t layer, const Playing& p) {
    notify(a, layer, p, &StateBehaviour::onStateUpdate);
}
void AnimatorRuntime::exit(Animator& a, std::size_t layer, const Playing& p) {
    notify(a, layer, p, &StateBehaviour::onStateExit);
}

}  // namespace bc
