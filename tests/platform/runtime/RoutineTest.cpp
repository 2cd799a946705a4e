/*
 * Checks how coroutines and delayed calls owned by a behaviour run in the world's frames. Starting
 * a routine runs it to its first wait; after that the world's scheduler resumes it during frame or
 * advance, in game time, real time, frames or physics steps. Timer records what ran in counters
 * and a list, and the tests compare these with the times passed. Routines and delayed calls are
 * tied to their owner, so the tests also stop, disable, deactivate and destroy it.
 */
#include <gtest/gtest.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/World.h"
#include "tests/platform/device/CapturedLog.h"

using namespace bc;

namespace {

// A behaviour with routines of the shapes the game uses.
class Timer : public Behaviour {
    BC_COMPONENT(Timer, Behaviour)
  public:
    int ticks = 0;
    int finished = 0;
    int calls = 0;
    std::vector<std::string> order;

    // Never returns, so it ends only when stopped or when its owner goes. Like the other routines
    // here it reaches its Timer through this, which is why it must not be resumed after the
    // owner's death.
    Routine Tick(float every) {
        for (;;) {
            co_await wait::seconds(every);
            ++ticks;
        }
    }
    Routine TickReal(float every) {
        for (;;) {
            co_await wait::realSeconds(every);
            ++ticks;
        }
    }
    Routine Once(float after) {
        co_await wait::seconds(after);
        ++finished;
    }
    // Repeats by starting a new copy of itself as its last step.
    Routine Repeat() {
        co_await wait::seconds(0.1f);
        ++ticks;
        // The current copy is still running here; the new one goes as far as its own wait, and
        // then the old one ends. One copy is therefore left between frames, however long this goes
        // on.
        startRoutine("Repeat", Repeat());
    }
    Routine Frames() {
        co_await wait::nextFrame();
        ++ticks;
        co_await wait::nextFrame();
        ++ticks;
    }
    Routine Steps() {
        for (;;) {
            co_await wait::physicsStep();
            ++ticks;
        }
    }
    Routine Child() {
        co_await wait::seconds(0.5f);
        order.push_back("child");
    }
    Routine Parent() {
        order.push_back("parent-begin");
        co_await Child();
        order.push_back("parent-end");
    }
    Routine Named(int n) {
        co_await wait::seconds(static_cast<float>(n) * 0.1f);
        order.push_back("named" + std::to_string(n));
    }
    Routine Throws() {
        co_await wait::seconds(0.1f);
        // Thrown after a wait, so the exception comes up inside a frame and not in the
        // startRoutine call.
        throw std::runtime_error("boom");
    }
    void Ping() {
        ++calls;
        order.push_back("Ping");
    }
    void Pong() { order.push_back("Pong"); }
    void Both(int n, float f) { order.push_back("Both " + std::to_string(n + static_cast<int>(f))); }
};

// Runs before main, so the names are known to every test. Only operations listed here can be
// started or invoked by name alone. Tick, Repeat and the others are handed over as ready routines,
// where the name is just a label for stopping and counting.
struct Registered {
    Registered() {
        TypeRegistry r;
        r.add<Timer>()
            .op<&Timer::Ping>("Ping")
            .op<&Timer::Pong>("Pong")
            .op<&Timer::Both>("Both")
            .op<&Timer::Named>("Named")
            .op<&Timer::Once>("Once");
    }
};
const Registered registered;

struct Fixture : testing::Test {
    World w;
    // Declared after the world it is made from; members are built in this order, so swapping them
    // would use the world before it exists.
    Timer& t = w.createObject("T").addComponent<Timer>();
};

using Routines = Fixture;
using DelayedCalls = Fixture;

TEST_F(Routines, GameTimeWaitResumesInTheFirstFrameThatPassedIt) {
    t.startRoutine("Once", t.Once(0.05f));
    w.frame(1.f / 60.f);
    w.frame(1.f / 60.f);
    // Two frames make 0.033 s, short of 0.05. Three make 0.05 give or take rounding, so the result
    // is checked only after a fourth.
    EXPECT_EQ(t.finished, 0);
    w.frame(1.f / 60.f);  // 0.05 reached
    w.frame(1.f / 60.f);
    EXPECT_EQ(t.finished, 1);
    EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

TEST_F(Routines, ShortWaitsLastOneFrame) {
    t.startRoutine("Once", t.Once(0.f));
    // Even a wait of zero suspends the routine: nothing has finished until a frame passes.
    EXPECT_EQ(t.finished, 0);
    w.frame(1.f / 60.f);
    EXPECT_EQ(t.finished, 1);
}

TEST_F(Routines, RealTimeWaitRunsAtTimeScaleZeroAndGameTimeWaitDoesNot) {
    Timer& real = w.createObject("R").addComponent<Timer>();
    t.startRoutine("Tick", t.Tick(0.5f));
    real.startRoutine("TickReal", real.TickReal(0.5f));
    w.time().setTimeScale(0.f);
    // At time scale 0, two real seconds still hold four waits of 0.5 s. The later 1.01 s holds two
    // game-time waits, with a little to spare for rounding.
    w.advance(2.0);
    EXPECT_EQ(t.ticks, 0);
    EXPECT_EQ(real.ticks, 4);
    w.time().setTimeScale(1.f);
    w.advance(1.01);
    EXPECT_EQ(t.ticks, 2);
}

TEST_F(Routines, StopByNameEndsEveryCopy) {
    t.startRoutine("Tick", t.Tick(0.1f));
    t.startRoutine("Tick", t.Tick(0.1f));
    t.startRoutine("Once", t.Once(0.3f));
    EXPECT_EQ(t.runningRoutines("Tick"), 2u);
    w.advance(0.25);
    // Two copies, each with ticks at 0.1 and 0.2 s, make 4. Once is due at 0.3 s, after the stop,
    // so it shows that stopping goes by name.
    EXPECT_EQ(t.ticks, 4);
    t.stopRoutine("Tick");
    EXPECT_EQ(t.runningRoutines("Tick"), 0u);
    w.advance(0.5);
    EXPECT_EQ(t.ticks, 4);
    EXPECT_EQ(t.finished, 1) << "other names go on";
}

TEST_F(Routines, DeactivationStopsDisablingDoesNot) {
    t.startRoutine("Tick", t.Tick(0.1f));
    t.setEnabled(false);
    w.advance(0.35);
    EXPECT_EQ(t.ticks, 3);
    t.gameObject().setActive(false);
    w.advance(0.5);
    EXPECT_EQ(t.ticks, 3);
    t.gameObject().setActive(true);
    w.advance(0.5);
    EXPECT_EQ(t.ticks, 3) << "a stopped routine does not come back";
    EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

TEST_F(Routines, RefusedOnAnInactiveObject) {
    t.gameObject().setActive(false);
    EXPECT_FALSE(t.startRoutine("Tick", t.Tick(0.1f)));
    EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

TEST_F(Routines, OwnerDestructionDestroysTheFrames) {
    t.startRoutine("Tick", t.Tick(0.1f));
    t.startRoutine("Parent", t.Parent());
    // Parent is suspended inside Child, yet the pair counts as one routine beside Tick: an awaited
    // child is not scheduled on its own.
    EXPECT_EQ(w.scheduler().routineCount(), 2u);
    w.destroy(t.gameObject());
    w.frame(1.f / 60.f);
    EXPECT_EQ(w.scheduler().routineCount(), 0u);
    w.advance(1.0);  // nothing resumes into a dead owner (ASan would tell)
}

TEST_F(Routines, SelfRestartingRoutineRunsIndefinitelyWithoutGrowth) {
    t.startRoutine("Repeat", t.Repeat());
    w.advance(1.0);
    const int early = t.ticks;
    EXPECT_GE(early, 9);
    w.advance(60.0);
    // Sixty seconds hold about 600 waits of 0.1 s; the margin of 10 allows for waits that slip to
    // the next frame.
    EXPECT_GE(t.ticks, early + 590);
    EXPECT_EQ(w.scheduler().routineCount(), 1u);
    EXPECT_EQ(t.runningRoutines("Repeat"), 1u);
}

TEST_F(Routines, NextFrameAndPhysicsStepWaits) {
    t.startRoutine("Frames", t.Frames());
    w.frame(1.f / 60.f);
    EXPECT_EQ(t.ticks, 1);
    w.frame(1.f / 60.f);
    EXPECT_EQ(t.ticks, 2);
    t.ticks = 0;
    t.startRoutine("Steps", t.Steps());
    w.advance(1.0);  // 50 physics steps in a second of 60 frames
    EXPECT_EQ(t.ticks, 50);
}

TEST_F(Routines, AwaitingAChildRunsItAsAStep) {
    t.startRoutine("Parent", t.Parent());
    // Filled before any frame has run, because starting a routine runs it up to its first wait.
    EXPECT_EQ(t.order, (std::vector<std::string>{"parent-begin"}));
    w.advance(0.6);
    EXPECT_EQ(t.order, (std::vector<std::string>{"parent-begin", "child", "parent-end"}));
    EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

TEST_F(Routines, StartByNameWithAnArgument) {
    t.startRoutine("Named", Argument::of(2));
    // Started second but due first, at 0.1 s against 0.2 s, so the order of resuming cannot come
    // from the order of starting.
    t.startRoutine("Named", Argument::of(1));
    EXPECT_FALSE(t.startRoutine("NoSuchRoutine"));
    w.advance(0.5);
    EXPECT_EQ(t.order, (std::vector<std::string>{"named1", "named2"}))
        << "resumed in the order they became due";
}

TEST_F(Routines, AFailingRoutineEndsAndTheFrameGoesOn) {
    t.startRoutine("Throws", t.Throws());
    t.startRoutine("Tick", t.Tick(0.1f));
    w.advance(0.5);
    EXPECT_EQ(t.ticks, 5);
    EXPECT_EQ(t.runningRoutines("Throws"), 0u);
}

TEST_F(DelayedCalls, RunOnceInGameTime) {
    t.invoke("Ping", 0.5f);
    EXPECT_TRUE(t.isInvoking("Ping"));
    w.advance(0.4);
    EXPECT_EQ(t.calls, 0);
    w.advance(0.2);
    EXPECT_EQ(t.calls, 1);
    EXPECT_FALSE(t.isInvoking("Ping"));
    w.advance(1.0);
    EXPECT_EQ(t.calls, 1);
}

TEST_F(DelayedCalls, CancelByNameLeavesOthers) {
    t.invoke("Ping", 0.5f);
    t.invoke("Ping", 0.6f);
    t.invoke("Pong", 0.5f);
    t.cancelInvoke("Ping");
    EXPECT_FALSE(t.isInvoking("Ping"));
    EXPECT_TRUE(t.isInvoking("Pong"));
    w.advance(1.0);
    EXPECT_EQ(t.order, (std::vector<std::string>{"Pong"}));
}

TEST_F(DelayedCalls, SurviveDisablingAndStandStillAtTimeScaleZero) {
    t.invoke("Ping", 0.5f);
    t.setEnabled(false);
    w.time().setTimeScale(0.f);
    w.advance(1.0);
    EXPECT_EQ(t.calls, 0);
    w.time().setTimeScale(1.f);
    w.advance(0.6);
    EXPECT_EQ(t.calls, 1);
}

TEST_F(DelayedCalls, RepeatingUntilCancelledAndDroppedWithTheOwner) {
    t.invokeRepeating("Ping", 0.1f, 0.2f);
    w.advance(0.55);
    // The first call comes after 0.1 s and then one every 0.2 s: 0.1, 0.3 and 0.5 fall within 0.55
    // s. Cancelling without a name ends them all.
    EXPECT_EQ(t.calls, 3);
    t.cancelInvoke();
    w.advance(1.0);
    EXPECT_EQ(t.calls, 3);
    t.invoke("Ping", 0.5f);
    w.destroy(t.gameObject());
    w.frame(1.f / 60.f);
    EXPECT_EQ(w.scheduler().callCount(), 0u);
}

TEST_F(DelayedCalls, UnknownOperationSchedulesNothing) {
    t.invoke("NoSuchOperation", 0.1f);
    EXPECT_FALSE(t.isInvoking());
}

TEST_F(DelayedCalls, OperationOfSeveralArgumentsSchedulesNothingAndSaysWhy) {
    // Must exist before the invoke, whose message it captures.
    CapturedLog log;
    t.invoke("Both", 0.1f);
    EXPECT_FALSE(t.isInvoking());
    EXPECT_TRUE(Log::contains("Timer.Both takes 2 arguments (int, float): a delayed call passes none"));
    w.advance(0.5);
    EXPECT_TRUE(t.order.empty());
}

TEST(Time, StepsAndCap) {
    World w;
    w.frame(0.5f);  // a stall: capped to 0.1 s
    EXPECT_NEAR(w.time().time(), 0.1, 1e-6);
    EXPECT_NEAR(w.time().fixedTime(), 0.1, 1e-6);
    w.time().setTimeScale(0.5f);
    w.frame(0.1f);
    EXPECT_NEAR(w.time().deltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(w.time().unscaledDeltaTime(), 0.1f, 1e-6);
    // Both frames add 0.1 s, so the cap on the stalled first frame holds for unscaled time too;
    // uncapped it would be 0.6.
    EXPECT_NEAR(w.time().unscaledTime(), 0.2, 1e-6);
    w.time().setTimeScale(0.f);
    const double fixed = w.time().fixedTime();
    w.advance(1.0);
    EXPECT_EQ(w.time().fixedTime(), fixed) << "no physics step at time scale 0";
}

}  // namespace
