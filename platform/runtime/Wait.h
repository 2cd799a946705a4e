#pragma once
#include <coroutine>

#include "platform/runtime/Routine.h"
#include "platform/runtime/Scheduler.h"

// What a routine can wait for: `co_await wait::seconds(2)`, `co_await wait::realSeconds(1)`,
// `co_await wait::nextFrame()`, `co_await wait::physicsStep()`.
namespace bc::wait {

enum class Clock { Game, Real, NextFrame, PhysicsStep };

struct Awaiter {
    Clock clock;
    float seconds;
    bool await_ready() const noexcept { return false; }
    // A routine that no scheduler runs does not suspend: it would never be resumed.
    bool await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto& p = h.promise();
        if (!p.scheduler) return false;
        switch (clock) {
            case Clock::Game:
                p.scheduler->waitGame(p.slot, seconds, h);
                break;
            case Clock::Real:
                p.scheduler->waitReal(p.slot, seconds, h);
                break;
            case Clock::NextFrame:
                p.scheduler->waitNextFrame(p.slot, h);
                break;
            case Clock::PhysicsStep:
                p.scheduler->waitPhysicsStep(p.slot, h);
                break;
        }
        return true;
    }
    void await_resume() const noexcept {}
};

// Waits in game seconds: stands still at time scale 0.
inline Awaiter seconds(float s) {
    return {Clock::Game, s};
}
// Waits in real seconds: runs on while the game is frozen.
inline Awaiter realSeconds(float s) {
    return {Clock::Real, s};
}
inline Awaiter nextFrame() {
    return {Clock::NextFrame, 0.f};
}
inline Awaiter physicsStep() {
    return {Clock::PhysicsStep, 0.f};
}

}  // namespace bc::wait
