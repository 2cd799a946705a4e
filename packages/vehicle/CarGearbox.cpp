/*
 * Turns road speed into engine revs, picks a gear from them, and turns the revs and the throttle
 * back into a push at the wheels. update() must run first each step, because engineTorque() and
 * wheelForce() read only the gear and revs it stored.
 */
#include "packages/vehicle/CarGearbox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bc {

namespace {

constexpr float kPeakTorque = 360.f;  // Nm, flat from 2000 rpm to 5000 rpm

// Speed over radius is radians per second, hence 60 / 2π: 10 m/s on a 0.35 m wheel in first gear
// gives about 3533 rpm.
float revsAt(float roadSpeed, float wheelRadius, float ratio) {
    const float wheelRps = std::abs(roadSpeed) / std::max(wheelRadius, 0.05f);
    return wheelRps * ratio * CarGearbox::kFinalDrive * 60.f / (2.f * std::numbers::pi_v<float>);
}

}  // namespace

float CarGearbox::ratio() const {
    if (gear_ < 0) return kReverseRatio;
    return kRatios[static_cast<std::size_t>(std::clamp(gear_, 1, static_cast<int>(kRatios.size())) - 1)];
}

void CarGearbox::update(float roadSpeed, float wheelRadius, bool reverse) {
    if (reverse) {
        gear_ = -1;
    } else {
        if (gear_ < 1) gear_ = 1;
        const float revs = revsAt(roadSpeed, wheelRadius, ratio());
        // One gear per call at most. The thresholds stay apart across a shift: 6000 rpm in first
        // becomes about 4114 in second, above 2800, so the box does not hunt.
        if (revs > kShiftUpRpm && gear_ < static_cast<int>(kRatios.size()))
            ++gear_;
        else if (revs < kShiftDownRpm && gear_ > 1)
            --gear_;
    }
    rpm_ = std::max(kIdleRpm, revsAt(roadSpeed, wheelRadius, ratio()));
}

float CarGearbox::engineTorque(float throttle) const {
    const float t = std::clamp(throttle, 0.f, 1.f);
    if (rpm_ >= kRedLineRpm) return 0.f;
    float shape = 1.f;
    if (rpm_ < 2000.f)
        shape = 0.7f + 0.3f * (rpm_ - kIdleRpm) / (2000.f - kIdleRpm);
    else if (rpm_ > 5000.f)
        shape = 1.f - 0.4f * (rpm_ - 5000.f) / (kRedLineRpm - 5000.f);
    return kPeakTorque * shape * t;
}

float CarGearbox::wheelForce(float throttle, float wheelRadius) const {
    const float f =
        engineTorque(throttle) * ratio() * kFinalDrive * kEfficiency / std::max(wheelRadius, 0.05f);
    // ratio() is positive in reverse too, so the direction is applied here.
    return gear_ < 0 ? -f : f;
}

}  // namespace bc
