/*
 * Checks the inverse kinematics that bend a figure's arm or leg toward a goal. The first two tests
 * pose a figure's parts, call reach() on them directly and measure where the limb ends. The last
 * goes through an Animator and a CharacterFigure, where goals are given in world space but the
 * parts are in the figure's own.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/FigureIK.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {
namespace {

// A part spans -1 to 1 along its local Y, so the distance between those two transformed points is
// its length: a Y axis scaled to 0.15 gives 0.3.
float segment(const FigureParts& p, FigurePart part) {
    const glm::mat4& m = p[part];
    return glm::length(glm::vec3(m * glm::vec4(0, 1, 0, 1)) - glm::vec3(m * glm::vec4(0, -1, 0, 1)));
}

TEST(FigureIK, HandReachesAGoalWithinReachKeepingTheLimbsLengths) {
    FigureParts parts;
    FigureRig::build(FigureRig::pose(FigurePose::Idle, 0.f), 1.8f, parts);
    const float upper = segment(parts, FigurePart::RightUpperArm),
                lower = segment(parts, FigurePart::RightLowerArm);
    const glm::vec3 goal(0.3f, 1.2f, 0.35f);  // a steering wheel's grip in front of the chest
    FigureIK::reach(parts, FigureIK::Limb::RightArm, goal, 1.f);
    EXPECT_LT(glm::length(FigureIK::end(parts, FigureIK::Limb::RightArm) - goal), 1e-3f);
    EXPECT_NEAR(segment(parts, FigurePart::RightUpperArm), upper, 1e-4f);
    EXPECT_NEAR(segment(parts, FigurePart::RightLowerArm), lower, 1e-4f);
}

TEST(FigureIK, WeightBlendsAndAGoalOutOfReachStretchesTowardIt) {
    FigureParts posed, half, far;
    FigureRig::build(FigureRig::pose(FigurePose::Idle, 0.f), 1.8f, posed);
    half = far = posed;
    const glm::vec3 from = FigureIK::end(posed, FigureIK::Limb::LeftLeg);
    const glm::vec3 goal = from + glm::vec3(0.f, 0.2f, 0.3f);
    FigureIK::reach(half, FigureIK::Limb::LeftLeg, goal, 0.5f);
    // At weight 0.5 the end must lie midway, at `from` plus (0, 0.1, 0.15). At weight 0 it may not
    // move at all.
    EXPECT_LT(glm::length(FigureIK::end(half, FigureIK::Limb::LeftLeg) - (from + goal) * 0.5f), 1e-3f);
    FigureIK::reach(posed, FigureIK::Limb::LeftLeg, goal, 0.f);
    EXPECT_LT(glm::length(FigureIK::end(posed, FigureIK::Limb::LeftLeg) - from), 1e-6f);
    // About 5 units ahead of a figure 1.8 tall, far beyond any leg.
    const glm::vec3 away(-0.1f, 0.9f, 5.f);
    FigureIK::reach(far, FigureIK::Limb::LeftLeg, away, 1.f);
    // The top of the thigh, local Y = 1, is the hip. Only the direction from there is compared; a
    // cosine above 0.999 allows some 2.5 degrees.
    const glm::vec3 hip = glm::vec3(far[FigurePart::LeftThigh] * glm::vec4(0, 1, 0, 1));
    const glm::vec3 reach = FigureIK::end(far, FigureIK::Limb::LeftLeg) - hip;
    EXPECT_GT(glm::dot(glm::normalize(reach), glm::normalize(away - hip)), 0.999f);  // straight at it
}

TEST(FigureIK, FigureFollowsItsAnimatorsWeightedGoalsInWorldSpace) {
    World w;
    GameObject& o = w.createObject("Driver");
    o.transform().setPosition({10.f, 0.f, 5.f});
    o.transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    Animator& a = o.addComponent<Animator>();
    auto& figure = o.addComponent<CharacterFigure>();
    // Taken by value, so the second pose() call cannot change it.
    const FigureParts before = figure.pose(0.0);
    // From the object this is (0.35, 1.1, -0.3) in world axes. Undoing the 90 degree turn gives
    // (0.3, 1.1, 0.35) in the figure's space, so leaving out either the position or the rotation
    // would miss the goal.
    const glm::vec3 goalWorld(10.35f, 1.1f, 4.7f);
    a.setIKPosition(AvatarIKGoal::LeftHand, goalWorld);
    a.setIKPositionWeight(AvatarIKGoal::LeftHand, 1.f);
    const FigureParts& after = figure.pose(0.0);
    const glm::vec3 hand = o.transform().transformPoint(FigureIK::end(after, FigureIK::Limb::LeftArm));
    EXPECT_LT(glm::length(hand - goalWorld), 1e-3f);
    // A limb without weight stays as posed.
    EXPECT_EQ(FigureIK::end(after, FigureIK::Limb::RightArm),
              FigureIK::end(before, FigureIK::Limb::RightArm));
}

}  // namespace
}  // namespace bc
