#pragma once
#include <cstdint>

#include "packages/lockgame/LockGameOutcome.h"
#include "platform/reflect/FieldTypeOf.h"

namespace bc {

// The pin lock: a pick sweeps from -90 to 90 degrees under a hidden spot. Turning the lock (tension) goes
// as far as the pick's nearness allows: all the way at the spot, less and less away from it. Holding the
// turn against a lock that will go no further strains the pick, and a pick strained too long breaks; the
// last pick breaking loses, the lock turning fully wins. The pick only moves while no tension is held.
class PinLockRules {
  public:
    struct Settings {
        BC_DESIGNER_STRUCT
        float sweetSpot = 12.f;   // degrees either side of the spot that open the lock
        float feelRange = 45.f;   // beyond the sweet spot, degrees over which the lock's give falls to 0
        float sweepSpeed = 90.f;  // degrees a second at full steer
        float turnSpeed = 1.6f;   // lock turn (0 to 1) a second under tension
        float breakTime = 1.0f;   // seconds of strain that break a pick
        int picks = 3;
    };

    PinLockRules(std::uint32_t seed, Settings s);
    PinLockRules(std::uint32_t seed) : PinLockRules(seed, Settings{}) {}

    // One step: steer -1 to 1 moves the pick, tension turns the lock.
    LockGameOutcome update(float dt, float steer, bool tension);

    // How far the lock can turn with the pick where it is, 0 to 1.
    float give() const;
    // 1 at the spot, 0 at twice the feel range and beyond: the feedback as the pick nears.
    float nearness() const;

    float pick() const { return pick_; }
    float spot() const { return spot_; }
    float turn() const { return turn_; }
    float strain() const { return strain_ / settings_.breakTime; }
    int picksLeft() const { return picks_; }
    LockGameOutcome outcome() const { return outcome_; }
    const Settings& settings() const { return settings_; }

    // For tests and the tutorial: put the pick at an angle.
    void placePick(float degrees);

  private:
    Settings settings_;
    float spot_ = 0.f;
    float pick_ = 0.f;
    float turn_ = 0.f;
    float strain_ = 0.f;
    int picks_ = 3;
    LockGameOutcome outcome_ = LockGameOutcome::Playing;
};

}  // namespace bc
