#include "packages/lockgame/PinLockRules.h"

#include <algorithm>
#include <cmath>

namespace bc {

PinLockRules::PinLockRules(std::uint32_t seed, Settings s) : settings_(s), picks_(std::max(1, s.picks)) {
    LockGameDice dice(seed);
    spot_ = dice.between(-75.f, 75.f);
    // The pick starts well away from the spot, on the far side.
    pick_ = spot_ > 0.f ? -80.f : 80.f;
}

void PinLockRules::placePick(float degrees) {
    pick_ = std::clamp(degrees, -90.f, 90.f);
}

float PinLockRules::give() const {
    const float off = std::abs(pick_ - spot_) - settings_.sweetSpot;
    if (off <= 0.f) return 1.f;
    return std::max(0.f, 1.f - off / settings_.feelRange);
}

float PinLockRules::nearness() const {
    const float off = std::abs(pick_ - spot_);
    // Felt from further out than the lock gives, so a sweeping pick has something to go by.
    return std::max(0.f, 1.f - off / (settings_.sweetSpot + 2.f * settings_.feelRange));
}

LockGameOutcome PinLockRules::update(float dt, float steer, bool tension) {
    if (outcome_ != LockGameOutcome::Playing || dt <= 0.f) return outcome_;
    if (!tension) {
        placePick(pick_ + std::clamp(steer, -1.f, 1.f) * settings_.sweepSpeed * dt);
        turn_ = std::max(0.f, turn_ - settings_.turnSpeed * 2.f * dt);
        strain_ = std::max(0.f, strain_ - dt);
        return outcome_;
    }
    const float limit = give();
    turn_ = std::min(limit, turn_ + settings_.turnSpeed * dt);
    if (turn_ >= 1.f) return outcome_ = LockGameOutcome::Won;
    if (turn_ < limit) return outcome_;
    // Forcing a lock that will turn no further.
    strain_ += dt;
    if (strain_ < settings_.breakTime) return outcome_;
    strain_ = 0.f;
    turn_ = 0.f;
    if (--picks_ <= 0) outcome_ = LockGameOutcome::Lost;
    return outcome_;
}

}  // namespace bc
