/*
 * Runs coroutines and delayed calls on behalf of owners. A routine runs inside start until its
 * first wait; the wait parks it and files its slot and generation in a timer heap or wake list,
 * from which runDue or runPhysicsStep later resumes it. Routines and calls live in reused slots,
 * linked into a list per owner. Releasing a slot raises its generation, so timers and ids left
 * over from its former user are recognised when they turn up and need not be searched for.
 */
#include "platform/runtime/Scheduler.h"

#include <algorithm>

#include "platform/runtime/Assert.h"

namespace bc {

namespace {
// Ends the owners' lists; 0 could not, being a valid slot.
constexpr std::uint32_t kNone = 0xffffffffu;
}

Scheduler::Scheduler(const Time& time, FailFn failed) : time_(time), failed_(failed) {
    BC_ASSERT(failed_, "a scheduler has somewhere to report failing routines");
}

Scheduler::~Scheduler() {
    for (auto& s : routines_)
        s.top.reset();
}

// ---- routines ----

RoutineId Scheduler::start(RoutineOwner& owner, std::string_view name, Routine routine) {
    if (!routine || routine.done()) return {};
    std::uint32_t slot;
    if (!freeRoutines_.empty()) {
        slot = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    auto& s = routines_[slot];
    s.top = std::move(routine);
    s.leaf = s.top.handle();
    s.owner = &owner;
    s.name.assign(name);
    s.state = State::Running;
    s.stopRequested = false;
    s.prev = kNone;
    s.next = owner.firstRoutine_;
    if (owner.firstRoutine_ != kNone) routines_[owner.firstRoutine_].prev = slot;
    owner.firstRoutine_ = slot;
    // Must be set before the first resume: the routine may await a child straight away, and
    // ChildAwaiter copies both fields into the child.
    auto& p = s.top.handle().promise();
    p.scheduler = this;
    p.slot = slot;
    ++liveRoutines_;
    // Taken before the routine runs, because it may finish inside resume, which raises the slot's
    // generation; the id then reads as not running.
    const RoutineId id{slot, s.generation};
    resume(slot, s.generation);
    return id;
}

void Scheduler::resume(std::uint32_t slot, std::uint32_t generation) {
    {
        auto& s = routines_[slot];
        if (s.generation != generation || s.state == State::Free) return;
        s.state = State::Running;
        auto leaf = s.leaf;
        leaf.resume();  // may start or stop other routines: the slot array can move under us
    }
    auto& s = routines_[slot];
    if (s.generation != generation) return;
    // The top is asked, not the leaf: a finished child passes control straight to its parent. A
    // child's error is rethrown in the parent and, if nobody catches it, ends up in the top's
    // promise.
    if (s.top.done()) {
        if (const auto& err = s.top.handle().promise().error) {
            BC_ASSERT(s.owner, "a running routine has an owner");
            // Reported before release, which clears the owner and the name.
            failed_(*s.owner, s.name, err);
        }
        release(slot);
    } else if (s.stopRequested) {
        // It was asked to stop while running and has now reached a wait. The wake it just filed
        // stays behind and is dropped by the generation check.
        release(slot);
    }
}

void Scheduler::release(std::uint32_t slot) {
    auto& s = routines_[slot];
    if (s.state == State::Free) return;
    if (s.owner) {
        if (s.prev != kNone)
            routines_[s.prev].next = s.next;
        else
            s.owner->firstRoutine_ = s.next;
        if (s.next != kNone) routines_[s.next].prev = s.prev;
    }
    s.owner = nullptr;
    s.prev = s.next = kNone;
    s.state = State::Free;
    ++s.generation;
    s.leaf = {};
    s.name.clear();
    Routine dead = std::move(s.top);  // destroyed after the slot is consistent: its locals may call back
    // The slot is free before the coroutine is destroyed at the end of this function, so a
    // destructor in it that starts a routine may be given this very slot.
    freeRoutines_.push_back(slot);
    --liveRoutines_;
}

void Scheduler::stop(RoutineId id) {
    if (!isRunning(id)) return;
    auto& s = routines_[id.slot];
    if (s.state == State::Running) {
        s.stopRequested = true;  // it is on the stack now: it goes when it next waits
        return;
    }
    release(id.slot);
}

void Scheduler::stop(RoutineOwner& owner, std::string_view name) {
    for (std::uint32_t i = owner.firstRoutine_; i != kNone;) {
        // Read before stopping, since release resets the slot's links.
        const std::uint32_t next = routines_[i].next;
        if (routines_[i].name == name) stop(RoutineId{i, routines_[i].generation});
        i = next;
    }
}

void Scheduler::stopAll(RoutineOwner& owner) {
    for (std::uint32_t i = owner.firstRoutine_; i != kNone;) {
        const std::uint32_t next = routines_[i].next;
        stop(RoutineId{i, routines_[i].generation});
        i = next;
    }
}

std::size_t Scheduler::running(const RoutineOwner& owner, std::string_view name) const {
    std::size_t n = 0;
    // A routine asked to stop but still on the stack no longer counts, in line with isRunning.
    for (std::uint32_t i = owner.firstRoutine_; i != kNone; i = routines_[i].next)
        if (routines_[i].name == name && !routines_[i].stopRequested) ++n;
    return n;
}

bool Scheduler::isRunning(RoutineId id) const {
    return id && id.slot < routines_.size() && routines_[id.slot].generation == id.generation &&
           routines_[id.slot].state != State::Free && !routines_[id.slot].stopRequested;
}

void Scheduler::park(std::uint32_t slot, std::coroutine_handle<> leaf) {
    auto& s = routines_[slot];
    // The leaf is the coroutine that actually waits, perhaps a child several levels down; resume
    // continues there directly and not through the top.
    s.leaf = leaf;
    s.state = State::Waiting;
}

void Scheduler::push(std::vector<Timer>& heap, double due, std::uint32_t slot, std::uint32_t generation,
                     Kind kind) {
    const Timer t{due, seq_++, time_.framesBegun(), slot, generation, kind};
    if (running_ == &heap) {
        deferred_.push_back(t);  // joins after this pass: it cannot be due in the frame it was made
        return;
    }
    heap.push_back(t);
    std::push_heap(heap.begin(), heap.end(), Later{});
}

void Scheduler::waitGame(std::uint32_t slot, float seconds, std::coroutine_handle<> leaf) {
    park(slot, leaf);
    push(gameTimers_, time_.time() + seconds, slot, routines_[slot].generation, Kind::Routine);
}

void Scheduler::waitReal(std::uint32_t slot, float seconds, std::coroutine_handle<> leaf) {
    park(slot, leaf);
    push(realTimers_, time_.unscaledTime() + seconds, slot, routines_[slot].generation, Kind::Routine);
}

void Scheduler::waitNextFrame(std::uint32_t slot, std::coroutine_handle<> leaf) {
    park(slot, leaf);
    nextFrame_.push_back(Wake{slot, routines_[slot].generation, time_.framesBegun()});
}

void Scheduler::waitPhysicsStep(std::uint32_t slot, std::coroutine_handle<> leaf) {
    park(slot, leaf);
    physics_.push_back(Wake{slot, routines_[slot].generation, time_.framesBegun()});
}

// ---- delayed calls ----

void Scheduler::schedule(RoutineOwner& owner, std::string_view name, float delay, CallFn fn,
                         const void* operation, float repeat) {
    if (!fn) return;
    std::uint32_t slot;
    if (!freeCalls_.empty()) {
        slot = freeCalls_.back();
        freeCalls_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    auto& c = calls_[slot];
    c.owner = &owner;
    c.fn = fn;
    c.operation = operation;
    c.name.assign(name);
    c.repeat = repeat;
    c.live = true;
    c.prev = kNone;
    c.next = owner.firstCall_;
    if (owner.firstCall_ != kNone) calls_[owner.firstCall_].prev = slot;
    owner.firstCall_ = slot;
    ++liveCalls_;
    // A negative delay counts as 0. Even then the call does not come in this frame, because
    // runHeap holds back timers made in the current one.
    push(gameTimers_, time_.time() + std::max(delay, 0.f), slot, c.generation, Kind::Call);
}

void Scheduler::releaseCall(std::uint32_t slot) {
    auto& c = calls_[slot];
    if (!c.live) return;
    BC_ASSERT(c.owner, "a pending call has an owner");
    if (c.prev != kNone)
        calls_[c.prev].next = c.next;
    else
        c.owner->firstCall_ = c.next;
    if (c.next != kNone) calls_[c.next].prev = c.prev;
    // The generation outlives the reset because the call's timer is still in the heap: released at
    // 4, the slot goes on as 5, and fire ignores the timer that says 4.
    const std::uint32_t generation = c.generation + 1;
    c = CallSlot{};
    c.generation = generation;
    freeCalls_.push_back(slot);
    --liveCalls_;
}

void Scheduler::cancel(RoutineOwner& owner, std::string_view name) {
    for (std::uint32_t i = owner.firstCall_; i != kNone;) {
        const std::uint32_t next = calls_[i].next;
        if (calls_[i].name == name) releaseCall(i);
        i = next;
    }
}

void Scheduler::cancelAll(RoutineOwner& owner) {
    // Each release moves the owner's head to the next call. stopAll cannot loop like this, as a
    // routine on the stack stays listed until it waits.
    while (owner.firstCall_ != kNone)
        releaseCall(owner.firstCall_);
}

bool Scheduler::isPending(const RoutineOwner& owner, std::string_view name) const {
    for (std::uint32_t i = owner.firstCall_; i != kNone; i = calls_[i].next)
        if (calls_[i].name == name) return true;
    return false;
}

// ---- the frame ----

void Scheduler::fire(const Timer& t) {
    if (t.kind == Kind::Routine) {
        resume(t.slot, t.generation);
        return;
    }
    if (t.slot >= calls_.size() || calls_[t.slot].generation != t.generation || !calls_[t.slot].live) return;
    // Everything needed is copied out first: fn may schedule or cancel calls, which can move the
    // array or reset this slot.
    auto& c = calls_[t.slot];
    RoutineOwner& owner = *c.owner;
    const CallFn fn = c.fn;
    const void* op = c.operation;
    const float repeat = c.repeat;
    const std::uint32_t gen = c.generation;
    // A one-shot call is released before it runs, so inside fn it is no longer pending and the
    // same name can be scheduled afresh.
    if (repeat <= 0.f) releaseCall(t.slot);
    fn(owner, op);
    // Skipped if fn cancelled its own call. The next time counts from the due time, so lateness
    // does not add up: due at 10.0 with a repeat of 0.5 and fired at 10.1, it is next due at 10.5.
    // A call far behind catches up by one run per pass, since push defers it.
    if (repeat > 0.f && calls_[t.slot].live && calls_[t.slot].generation == gen)
        push(gameTimers_, t.due + repeat, t.slot, gen, Kind::Call);
}

void Scheduler::runHeap(std::vector<Timer>& heap, double now) {
    const std::int64_t frame = time_.framesBegun();
    running_ = &heap;
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        const Timer t = heap.back();
        heap.pop_back();
        // Catches timers filed earlier in the frame, such as a real-time wait made during the
        // game-time pass. They are set aside, because put back at once they would be popped again
        // without end.
        if (t.frame == frame) {
            deferred_.push_back(t);  // scheduled this very frame: its turn is the next one
            continue;
        }
        fire(t);
    }
    running_ = nullptr;
    // With 100 timers left, 25 deferred ones are pushed singly and 26 cause a rebuild.
    if (deferred_.size() > heap.size() / 4) {  // many at once: one rebuild beats a push each
        heap.insert(heap.end(), deferred_.begin(), deferred_.end());
        std::make_heap(heap.begin(), heap.end(), Later{});
    } else {
        for (const Timer& t : deferred_) {
            heap.push_back(t);
            std::push_heap(heap.begin(), heap.end(), Later{});
        }
    }
    deferred_.clear();
}

void Scheduler::runDue() {
    if (!nextFrame_.empty()) {
        const std::int64_t frame = time_.framesBegun();
        // Swapped out so that routines waiting again during the loop add to the other list and do
        // not disturb this one.
        nextFrameRun_.swap(nextFrame_);
        for (const Wake& w : nextFrameRun_) {
            if (w.frame == frame)
                nextFrame_.push_back(w);
            else
                resume(w.slot, w.generation);
        }
        nextFrameRun_.clear();
    }
    runHeap(gameTimers_, time_.time());
    runHeap(realTimers_, time_.unscaledTime());
}

void Scheduler::runPhysicsStep() {
    if (physics_.empty()) return;
    // A routine that waits again during this step lands in the emptied list and resumes at the
    // next step. The wake's frame is not checked here, so that step may belong to the same frame.
    physicsRun_.swap(physics_);
    for (const Wake& w : physicsRun_)
        resume(w.slot, w.generation);
    physicsRun_.clear();
}

}  // namespace bc
