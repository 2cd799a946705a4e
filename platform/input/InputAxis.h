#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace bc {

// How one named axis is fed: a pair of keys (and an alternative pair), a gamepad axis, and what the
// on-screen controls and outside sources set. Defaults are the common engines' (gravity and sensitivity
// 3 units a second, snap to zero when reversing, 0.19 stick dead zone).
struct AxisSettings {
    std::string name;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    GamepadAxis stick = GamepadAxis::None;
    float deadZone = 0.19f;
    float gravity = 3.f;      // units a second back to 0 when the keys are let go
    float sensitivity = 3.f;  // units a second toward the keys' value
    bool snap = true;         // reversing jumps to 0 first
};

// One named axis: its sources and its value. Keys are digital and smoothed (gravity, sensitivity, snap);
// the stick, the on-screen controls and outside values are analog and pass through. The strongest source
// wins; on a tie the earlier of keys, stick, outside, on-screen keeps it.
class InputAxis {
  public:
    explicit InputAxis(AxisSettings settings);

    const AxisSettings& settings() const { return settings_; }
    void setSettings(AxisSettings s);

    float value() const { return value_; }  // smoothed
    float raw() const { return raw_; }

    // The frame's update, from the keys' value (-1, 0, +1), the gamepad axis as read and the real frame time.
    void update(float keys, float stick, float dt);

    // The stick value after the dead zone: 0 inside it, rescaled so the edge of the zone reads 0 and the
    // end of travel reads 1.
    static float applyDeadZone(float v, float deadZone);

    // Outside value (a bot, a test, a recording): set or withdrawn.
    void setOutside(float v);
    void clearOutside();
    // On-screen controls: the stick's value, and buttons held down, each with its own token.
    void setVirtual(float v);
    void clearVirtual();
    void hold(std::uint32_t token, float v);
    bool release(std::uint32_t token);  // false when the token holds nothing here
    void releaseAll();

  private:
    float virtualValue() const;

    AxisSettings settings_;
    float keys_ = 0.f;  // the keys' smoothed value
    float value_ = 0.f;
    float raw_ = 0.f;
    float outside_ = 0.f;
    float virtual_ = 0.f;
    bool hasOutside_ = false;
    bool hasVirtual_ = false;
    struct Hold {
        std::uint32_t token;
        float value;
    };
    std::vector<Hold> holds_;  // in press order
};

}  // namespace bc
