/*
 * Checks that a World times the sections of a frame only after profiling is switched on, using a
 * behaviour that sleeps in its update.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"

namespace bc {
namespace {

class SlowUpdate : public Behaviour {
    BC_COMPONENT(SlowUpdate, Behaviour)
  public:
    void onUpdate() override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
};

TEST(FrameProfile, TimesEachSectionOnlyWhileAskedTo) {
    World w;
    w.createObject("Slow").addComponent<SlowUpdate>();
    w.frame(1.f / 60.f);
    EXPECT_EQ(w.profile().total(), 0.0);  // off by default
    w.setProfiling(true);
    w.frame(1.f / 60.f);
    // sleep_for blocks for at least the given time, so 3 ms is a firm lower bound; no upper bound
    // is checked because a sleep may run longer.
    EXPECT_GE(w.profile().ms[FrameProfile::Update], 3.0);
    EXPECT_LT(w.profile().ms[FrameProfile::Input], w.profile().ms[FrameProfile::Update]);
    EXPECT_GE(w.profile().total(), w.profile().ms[FrameProfile::Update]);
    EXPECT_EQ(FrameProfile::name(FrameProfile::LateUpdate), "late update");
}

}  // namespace
}  // namespace bc
