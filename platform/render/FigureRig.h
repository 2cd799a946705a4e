#pragma once
#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/render/PrimitiveMesh.h"

namespace bc {

// What a greybox character is doing. The first seven are the body's (the base layer's states), the last
// three the arms' (Rest leaves the arms to the body).
enum class FigurePose : int { Idle, Walk, Run, Crouch, Fall, Lie, Swim, Rest, Punch, Aim };

inline constexpr bool isArmsPose(FigurePose p) {
    return p == FigurePose::Rest || p == FigurePose::Punch || p == FigurePose::Aim;
}

// The figure's parts, in drawing order. Left is -X: the figure faces +Z with +X on its right.
enum class FigurePart : int {
    Pelvis,
    Torso,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    RightUpperArm,
    RightLowerArm,
    LeftThigh,
    LeftShin,
    RightThigh,
    RightShin,
};
inline constexpr std::size_t kFigurePartCount = 11;

// One limb's angles in degrees: `swing` forward at the shoulder or hip, `spread` sideways away from the
// body, `bend` at the elbow (the forearm comes forward) or the knee (the shin goes back).
struct FigureLimb {
    float swing = 0.f;
    float spread = 0.f;
    float bend = 0.f;
};

// A pose as numbers, in the proportions of a 1.8 m figure. Poses blend by blending these, so a change of
// pose moves the joints rather than cross-fading shapes.
struct FigureJoints {
    float plant = 1.f;  // 1: the lowest foot stands on the ground; 0: the hips sit at `lift`
    float lift = 0.f;   // metres added to the hips' height
    float pitch = 0.f;  // the whole body about the hips, degrees; + tips it forward (prone), - onto its back
    float lean = 0.f;   // the torso about the hips, degrees forward
    FigureLimb leftArm, rightArm, leftLeg, rightLeg;
};

// Each part's model matrix in the figure's own space: metres, origin on the ground under the hips, +Z
// forward. Boxes and spheres are the unit primitives scaled; limbs are capsules along their local Y, the
// far end (hand, foot) at local (0, -1, 0).
struct FigureParts {
    std::array<glm::mat4, kFigurePartCount> model{};

    const glm::mat4& operator[](FigurePart p) const { return model[static_cast<std::size_t>(p)]; }
};

// The greybox character's skeleton as pure functions: poses from state names' meanings and normalised
// times, blends, and the part matrices of a set of joint angles.
class FigureRig {
  public:
    static constexpr float kReferenceHeight = 1.8f;

    // The body doing `body` at normalised time `bodyTime` (walk, run, swim and fall cycle once per unit),
    // with the arms doing `arms` at `armsTime` on top (Rest: the body's own arms). A body pose given as
    // the arms, or the other way round, is taken as Rest / Idle.
    static FigureJoints pose(FigurePose body, float bodyTime, FigurePose arms = FigurePose::Rest,
                             float armsTime = 0.f);
    // `a` at w = 0, `b` at w = 1.
    static FigureJoints blend(const FigureJoints& a, const FigureJoints& b, float w);
    // The parts of a figure `height` metres tall standing (or lying) as `joints` say.
    static void build(const FigureJoints& joints, float height, FigureParts& out);

    static PrimitiveMesh mesh(FigurePart part);
    static bool isLimb(FigurePart part);
    // The far end of a limb part (hand, foot), in the space its matrix maps to.
    static glm::vec3 tip(const glm::mat4& limb);
};

}  // namespace bc
