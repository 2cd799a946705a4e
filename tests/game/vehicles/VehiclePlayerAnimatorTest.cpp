/*
 * Puts the driver at the wheel through the door's drive mode and checks that hands and feet follow
 * the points set for them. The IK goals and weights are updated during an animation pass and the
 * drawn figure is posed to match, so frames have to run after each change before anything is read.
 */
#include <gtest/gtest.h>

#include "CarRigs.h"
#include "game/vehicles/VehiclePlayerAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/FigureIK.h"

namespace bc::test {
namespace {

TEST(VehiclePlayerAnimator, DriversHandsGripTheWheelAndFeetRestOnThePedals) {
    CarLevel l("CarHunt.json");
    GameObject& driver = l.g.object("Car/Driver");
    l.door->DriveMode(&l.g.object("Car"), true);
    l.g.frames(2);  // an animation pass with the driver shown
    auto& animator = *driver.getComponent<Animator>();
    auto& points = driver.getComponent<VehiclePlayerAnimator>()->IKPoints;
    const std::pair<AvatarIKGoal, const Transform*> goals[] = {
        {AvatarIKGoal::RightHand, points.Hand_Right.get()},
        {AvatarIKGoal::LeftHand, points.Hand_Left.get()},
        {AvatarIKGoal::RightFoot, points.Foot_Right.get()},
        {AvatarIKGoal::LeftFoot, points.Foot_Left.get()}};
    for (const auto& [goal, at] : goals) {
        // A missing point would be dereferenced below, so the test stops here if one is not set.
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(animator.getIKPositionWeight(goal), 1.f);
        EXPECT_LT(glm::length(animator.getIKPosition(goal) - at->position()), 1e-4f);
    }
    // The figure shows it: each hand on its grip, each foot on its pedal.
    auto& figure = *driver.getComponent<CharacterFigure>();
    const FigureParts& parts = figure.pose(l.g.world->time().time());
    // These are the same four points, now checked on the posed figure. Limb ends are in the
    // driver's own space and are brought to world space first, with 0.02 allowed instead of the
    // 0.0001 for the goals.
    const std::pair<FigureIK::Limb, const Transform*> limbs[] = {
        {FigureIK::Limb::RightArm, points.Hand_Right.get()},
        {FigureIK::Limb::LeftArm, points.Hand_Left.get()},
        {FigureIK::Limb::RightLeg, points.Foot_Right.get()},
        {FigureIK::Limb::LeftLeg, points.Foot_Left.get()}};
    for (const auto& [limb, at] : limbs)
        EXPECT_LT(glm::length(driver.transform().transformPoint(FigureIK::end(parts, limb)) - at->position()),
                  0.02f);
}

TEST(VehiclePlayerAnimator, WithIkOffTheRightHandLetsGo) {
    CarLevel l("CarHunt.json");
    GameObject& driver = l.g.object("Car/Driver");
    l.door->DriveMode(&l.g.object("Car"), true);
    l.g.frames(2);
    driver.getComponent<VehiclePlayerAnimator>()->ikActive = false;
    // The weights drop only once another animation pass has run.
    l.g.frames(2);
    const auto& animator = *driver.getComponent<Animator>();
    EXPECT_EQ(animator.getIKPositionWeight(AvatarIKGoal::RightHand), 0.f);
    EXPECT_EQ(animator.getIKRotationWeight(AvatarIKGoal::RightHand), 0.f);
}

}  // namespace
}  // namespace bc::test
