#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"

namespace bc {

class Scheduler;

// Whatever owns routines and delayed calls (a behaviour). The scheduler threads the owner's routines and
// calls through these two list heads, so stopping by owner or by name never scans the whole scheduler.
class RoutineOwner {
  public:
    RoutineOwner() = default;
    RoutineOwner(const RoutineOwner&) noexcept {}  // a copy owns nothing yet
    RoutineOwner& operator=(const RoutineOwner&) noexcept { return *this; }

    bool ownsRoutines() const noexcept { return firstRoutine_ != kNone; }
    bool ownsCalls() const noexcept { return firstCall_ != kNone; }

  private:
    friend class Scheduler;
    static constexpr std::uint32_t kNone = 0xffffffffu;
    std::uint32_t firstRoutine_ = kNone;
    std::uint32_t firstCall_ = kNone;
};

struct RoutineId {
    std::uint32_t slot = 0xffffffffu;
    std::uint32_t generation = 0;
    explicit operator bool() const noexcept { return slot != 0xffffffffu; }
};

// Runs timed routines and delayed calls. Waits resume in the first frame whose clock has reached them, in
// the order they became due; nothing resumes in the frame it started waiting.
class Scheduler {
  public:
    using CallFn = void (*)(RoutineOwner& owner, const void* operation);
    // Reports a routine that ended by throwing; the owner's side knows what the owner is.
    using FailFn = void (*)(RoutineOwner& owner, std::string_view routine, const std::exception_ptr& error);

    Scheduler(const Time& time, FailFn failed);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Routines. `start` runs the routine at once up to its first wait.
    RoutineId start(RoutineOwner& owner, std::string_view name, Routine routine);
    void stop(RoutineId id);
    void stop(RoutineOwner& owner, std::string_view name);  // every running copy
    void stopAll(RoutineOwner& owner);
    std::size_t running(const RoutineOwner& owner, std::string_view name) const;
    bool isRunning(RoutineId id) const;

    // Delayed calls, in game time. `repeat` > 0 calls again every `repeat` seconds until cancelled.
    void schedule(RoutineOwner& owner, std::string_view name, float delay, CallFn fn, const void* operation,
                  float repeat = 0.f);
    void cancel(RoutineOwner& owner, std::string_view name);
    void cancelAll(RoutineOwner& owner);
    bool isPending(const RoutineOwner& owner, std::string_view name) const;
    bool anyPending(const RoutineOwner& owner) const { return owner.ownsCalls(); }

    // The owner goes: its routine frames are destroyed now, its calls dropped.
    void forget(RoutineOwner& owner) {
        stopAll(owner);
        cancelAll(owner);
    }

    // The frame loop's side.
    void runDue();          // next-frame waits, then game-time and real-time waits and calls
    void runPhysicsStep();  // routines waiting for the physics step

    std::size_t routineCount() const noexcept { return liveRoutines_; }
    std::size_t callCount() const noexcept { return liveCalls_; }

    // The waits' side (see Wait.h).
    void waitGame(std::uint32_t slot, float seconds, std::coroutine_handle<> leaf);
    void waitReal(std::uint32_t slot, float seconds, std::coroutine_handle<> leaf);
    void waitNextFrame(std::uint32_t slot, std::coroutine_handle<> leaf);
    void waitPhysicsStep(std::uint32_t slot, std::coroutine_handle<> leaf);

  private:
    enum class State : std::uint8_t { Free, Running, Waiting };
    struct RoutineSlot {
        Routine top;
        std::coroutine_handle<> leaf;
        RoutineOwner* owner = nullptr;
        std::string name;
        std::uint32_t generation = 0;
        std::uint32_t prev = RoutineOwner::kNone, next = RoutineOwner::kNone;
        State state = State::Free;
        bool stopRequested = false;
    };
    struct CallSlot {
        RoutineOwner* owner = nullptr;
        CallFn fn = nullptr;
        const void* operation = nullptr;
        std::string name;
        float repeat = 0.f;
        std::uint32_t generation = 0;
        std::uint32_t prev = RoutineOwner::kNone, next = RoutineOwner::kNone;
        bool live = false;
    };
    enum class Kind : std::uint8_t { Routine, Call };
    struct Timer {
        double due;
        std::uint64_t seq;
        std::int64_t frame;
        std::uint32_t slot;
        std::uint32_t generation;
        Kind kind;
    };
    struct Wake {
        std::uint32_t slot;
        std::uint32_t generation;
        std::int64_t frame;
    };
    struct Later {  // orders the heap: earliest due first, then first scheduled
        bool operator()(const Timer& a, const Timer& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };

    void resume(std::uint32_t slot, std::uint32_t generation);
    void release(std::uint32_t slot);
    void releaseCall(std::uint32_t slot);
    void push(std::vector<Timer>& heap, double due, std::uint32_t slot, std::uint32_t generation, Kind kind);
    void runHeap(std::vector<Timer>& heap, double now);
    void fire(const Timer& t);
    void park(std::uint32_t slot, std::coroutine_handle<> leaf);

    const Time& time_;
    FailFn failed_;
    std::vector<RoutineSlot> routines_;
    std::vector<std::uint32_t> freeRoutines_;
    std::vector<CallSlot> calls_;
    std::vector<std::uint32_t> freeCalls_;
    std::vector<Timer> gameTimers_, realTimers_, deferred_;
    std::vector<Wake> nextFrame_, nextFrameRun_, physics_, physicsRun_;
    std::vector<Timer>* running_ = nullptr;  // the heap being run, if any
    std::uint64_t seq_ = 0;
    std::size_t liveRoutines_ = 0, liveCalls_ = 0;
};

}  // namespace bc
