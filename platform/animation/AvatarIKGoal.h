#pragma once
#include <cstdint>

namespace bc {

// The four limbs an inverse-kinematics pass can pull toward a goal.
enum class AvatarIKGoal : std::uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };

inline constexpr int kAvatarIKGoalCount = 4;

}  // namespace bc
