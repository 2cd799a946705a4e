#pragma once
#include <array>

namespace bc {

// The car's engine and its automatic gearbox as plain numbers: a torque curve, four forward gears and a
// reverse through one final drive. It shifts up near the red line and down when the revs fall low, and
// cuts the torque at the limiter, which is what sets the car's top speed.
class CarGearbox {
  public:
    static constexpr std::array<float, 4> kRatios{3.5f, 2.4f, 1.8f, 1.41f};
    static constexpr float kReverseRatio = 3.3f;
    static constexpr float kFinalDrive = 3.7f;
    static constexpr float kIdleRpm = 900.f;
    static constexpr float kRedLineRpm = 6500.f;
    static constexpr float kShiftUpRpm = 6000.f;
    static constexpr float kShiftDownRpm = 2800.f;
    static constexpr float kEfficiency = 0.85f;

    // Steps the box for a road speed (m/s along the car, negative backwards) on wheels of `radius` m;
    // `reverse` selects the reverse gear.
    void update(float roadSpeed, float wheelRadius, bool reverse);
    // The engine's torque at the current revs with the pedal at `throttle` (0-1), Nm; 0 past the red line.
    float engineTorque(float throttle) const;
    // The push the driven wheels give the road together, N (negative in reverse).
    float wheelForce(float throttle, float wheelRadius) const;

    float rpm() const { return rpm_; }
    int gear() const { return gear_; }  // 1-4, or -1 in reverse
    float ratio() const;

  private:
    int gear_ = 1;
    float rpm_ = kIdleRpm;
};

}  // namespace bc
