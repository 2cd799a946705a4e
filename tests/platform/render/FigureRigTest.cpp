/*
 * Checks a jointed figure by the matrices it is built from. The posed() helper turns a body pose,
 * an arm pose and a height into a FigureParts, and the other helpers read joint positions and limb
 * ends back out of it, so the assertions speak of places in space and not of joint angles. Body
 * and arms each have their own pose and their own time. Distances are in the units of the height,
 * which is 1.8 unless a test passes another.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/FigureRig.h"

using namespace bc;

namespace {

FigureParts posed(FigurePose body, float t = 0.f, FigurePose arms = FigurePose::Rest, float armsT = 0.f,
                  float height = 1.8f) {
    FigureParts p;
    FigureRig::build(FigureRig::pose(body, t, arms, armsT), height, p);
    return p;
}

// Column 3 of a glm matrix is its translation, so this is the point where the part's own origin
// lies, such as the shoulder for an upper arm.
glm::vec3 at(const FigureParts& p, FigurePart part) {
    return glm::vec3(p[part][3]);
}
glm::vec3 tip(const FigureParts& p, FigurePart part) {
    return FigureRig::tip(p[part]);
}
float headTop(const FigureParts& p) {
    // Column 1 is the head's own up axis with its scale, so its length is the head's height, and
    // half of it leads from the centre to the crown. It is added straight up whichever way the
    // head is turned, so it gives the true top only for an upright head.
    return at(p, FigurePart::Head).y + 0.5f * glm::length(glm::vec3(p[FigurePart::Head][1]));
}
float lowestSole(const FigureParts& p) {
    // The lower of the two feet is the one that carries the figure, so a stride with one foot
    // lifted still counts as standing on the ground.
    return std::min(tip(p, FigurePart::LeftShin).y, tip(p, FigurePart::RightShin).y);
}
float highestPoint(const FigureParts& p) {
    float top = headTop(p);
    for (std::size_t i = 0; i < kFigurePartCount; ++i)
        top = std::max(top, p.model[i][3].y);
    // The origins say nothing of where a forearm or shin ends, so a raised hand or foot has to be
    // added through its tip.
    for (FigurePart limb :
         {FigurePart::LeftLowerArm, FigurePart::RightLowerArm, FigurePart::LeftShin, FigurePart::RightShin})
        top = std::max(top, tip(p, limb).y);
    return top;
}

TEST(FigureRig, StandingIdleIsItsHeightTallOnTheOriginFacingForward) {
    // The tolerance stays at 0.01 for each height, so a rig that ignored the height would fail:
    // built for 1.8 but asked for 2.4 it would be 0.6 off.
    for (float h : {1.8f, 1.2f, 2.4f}) {
        const FigureParts p = posed(FigurePose::Idle, 0.f, FigurePose::Rest, 0.f, h);
        EXPECT_NEAR(headTop(p), h, 0.01f) << h;
        EXPECT_NEAR(lowestSole(p), 0.f, 0.01f) << h;
        EXPECT_NEAR(at(p, FigurePart::Pelvis).x, 0.f, 1e-4f);
        EXPECT_NEAR(at(p, FigurePart::Pelvis).z, 0.f, 1e-4f);
        // Left is -X, right +X.
        EXPECT_LT(at(p, FigurePart::LeftThigh).x, 0.f);
        EXPECT_GT(at(p, FigurePart::RightUpperArm).x, 0.f);
    }
    // Aiming puts the hands in front: +Z is the figure's forward.
    const FigureParts aim = posed(FigurePose::Idle, 0.f, FigurePose::Aim);
    EXPECT_GT(tip(aim, FigurePart::LeftLowerArm).z, 0.5f);
    EXPECT_GT(tip(aim, FigurePart::RightLowerArm).z, 0.5f);
}

TEST(FigureRig, CrouchLowersTheHipsAndHeadAndBendsTheLegsWithTheFeetOnTheGround) {
    const FigureParts idle = posed(FigurePose::Idle);
    const FigureParts crouch = posed(FigurePose::Crouch);
    EXPECT_LT(at(crouch, FigurePart::Head).y, at(idle, FigurePart::Head).y - 0.4f);
    EXPECT_LT(at(crouch, FigurePart::Pelvis).y, at(idle, FigurePart::Pelvis).y - 0.3f);
    // Together with the lowered hips this shows that the legs fold; a figure merely moved down by
    // 0.3 would have its soles at -0.3.
    EXPECT_NEAR(lowestSole(crouch), 0.f, 0.01f);
    // The knee comes forward of the line from hip to foot.
    const glm::vec3 knee = tip(crouch, FigurePart::LeftThigh);
    EXPECT_GT(knee.z, tip(crouch, FigurePart::LeftShin).z + 0.2f);
    EXPECT_GT(knee.z, at(crouch, FigurePart::Pelvis).z + 0.2f);
}

TEST(FigureRig, LyingLaysTheWholeFigureFlatWithTheHeadAtGroundHeight) {
    // The limits scale with the height. At 1.8 the head must be below 0.18, everything below 0.36,
    // and head to foot more than 1.44; at 0.9 each limit is half of that.
    for (float h : {1.8f, 0.9f}) {
        const FigureParts lie = posed(FigurePose::Lie, 0.f, FigurePose::Rest, 0.f, h);
        EXPECT_LT(at(lie, FigurePart::Head).y, 0.1f * h) << h;
        EXPECT_GT(at(lie, FigurePart::Head).y, 0.f) << "above the ground, not in it: " << h;
        EXPECT_LT(highestPoint(lie), 0.2f * h) << h;
        // Flat: from head to feet along the ground.
        const float length = glm::length(at(lie, FigurePart::Head) - tip(lie, FigurePart::LeftShin));
        EXPECT_GT(length, 0.8f * h) << h;
    }
}

TEST(FigureRig, PunchThrustsTheRightHandForwardAndBack) {
    const float rest = tip(posed(FigurePose::Idle), FigurePart::RightLowerArm).z;
    // The arm is out at time 0.5. The last loop also tries 1.5, which must be drawn back: time
    // past the end does not wrap round, or 1.5 would land on 0.5 and punch again.
    const FigureParts out = posed(FigurePose::Idle, 0.f, FigurePose::Punch, 0.5f);
    const float thrust = tip(out, FigurePart::RightLowerArm).z;
    EXPECT_GT(thrust, rest + 0.45f);
    // The other fist stays in its guard, well short of the punch.
    EXPECT_LT(tip(out, FigurePart::LeftLowerArm).z, thrust - 0.2f);
    // At shoulder height, straight out.
    EXPECT_NEAR(tip(out, FigurePart::RightLowerArm).y, tip(out, FigurePart::RightUpperArm).y, 0.1f);
    // Drawn back at the start and the end of the state.
    for (float t : {0.f, 1.f, 1.5f})
        EXPECT_LT(tip(posed(FigurePose::Idle, 0.f, FigurePose::Punch, t), FigurePart::RightLowerArm).z,
                  thrust - 0.3f)
            << t;
}

TEST(FigureRig, WalkAndRunSwingTheLegsInOppositionWithTheArmsAgainstThem) {
    struct Case {
        FigurePose pose;
        float time;
        int leftLeg;  // +1 the left foot ahead of the right, -1 behind, 0 level
    };
    // A full stride takes time 1: the left leg leads at 0.25, the right at 0.75, and 1.25 is back
    // to the left.
    const Case cases[] = {{FigurePose::Walk, 0.f, 0},    {FigurePose::Walk, 0.25f, 1},
                          {FigurePose::Walk, 0.75f, -1}, {FigurePose::Walk, 1.25f, 1},
                          {FigurePose::Run, 0.25f, 1},   {FigurePose::Run, 0.75f, -1}};
    for (const Case& c : cases) {
        const FigureParts p = posed(c.pose, c.time);
        const std::string what = "pose " + std::to_string(int(c.pose)) + " at " + std::to_string(c.time);
        // The thighs swing against each other; at the crossing the knees are level.
        const float leftKnee = tip(p, FigurePart::LeftThigh).z, rightKnee = tip(p, FigurePart::RightThigh).z;
        if (c.leftLeg == 0) {
            EXPECT_NEAR(leftKnee, rightKnee, 0.01f) << what;
            continue;
        }
        // Multiplying by the sign lets one check serve both halves of the stride: with the right
        // leg ahead, knees at -0.2 and 0.2 give -1 * -0.4 = 0.4, which passes.
        EXPECT_GT(c.leftLeg * (leftKnee - rightKnee), 0.25f) << what;
        const float left = tip(p, FigurePart::LeftShin).z, right = tip(p, FigurePart::RightShin).z;
        EXPECT_GT(c.leftLeg * (left - right), 0.3f) << what;
        // A negative product means the two feet lie on opposite sides of z = 0, where the hips
        // are.
        EXPECT_LT(left * right, 0.f) << "one foot ahead of the hips, one behind: " << what;
        const float leftHand = tip(p, FigurePart::LeftLowerArm).z;
        const float rightHand = tip(p, FigurePart::RightLowerArm).z;
        // The hands are subtracted the other way round from the feet, so the right hand must lead
        // when the left foot does.
        EXPECT_GT(c.leftLeg * (rightHand - leftHand), 0.1f) << what;
        EXPECT_NEAR(lowestSole(p), 0.f, 0.01f) << what;
    }
}

TEST(FigureRig, FallRaisesTheArmsAimHoldsThemForwardSwimLiesProneAtTheSurface) {
    const FigureParts fall = posed(FigurePose::Fall, 0.3f);
    EXPECT_GT(tip(fall, FigurePart::LeftLowerArm).y, at(fall, FigurePart::Head).y);
    EXPECT_GT(tip(fall, FigurePart::RightLowerArm).y, at(fall, FigurePart::Head).y);

    // The walk would swing the arms at this time; the arm pose has to replace that swing while the
    // legs keep walking.
    const FigureParts aim = posed(FigurePose::Walk, 0.4f, FigurePose::Aim);
    for (FigurePart hand : {FigurePart::LeftLowerArm, FigurePart::RightLowerArm}) {
        EXPECT_NEAR(tip(aim, hand).y, at(aim, FigurePart::RightUpperArm).y, 0.15f) << "at shoulder height";
        EXPECT_NEAR(tip(aim, hand).x, 0.f, 0.08f) << "hands together in front";
    }

    for (float t : {0.f, 0.3f, 0.6f}) {
        const FigureParts swim = posed(FigurePose::Swim, t);
        // For a swimmer y = 0 is the water surface and runs through the body, while for a standing
        // figure it is the ground under the soles.
        EXPECT_NEAR(at(swim, FigurePart::Torso).y, 0.f, 0.05f) << t;
        EXPECT_NEAR(at(swim, FigurePart::Head).y, 0.f, 0.05f) << t;
        EXPECT_GT(at(swim, FigurePart::Head).z, 0.5f) << "head first: " << t;
        // One arm reaches while the other pulls: the hands are never together.
        EXPECT_GT(glm::length(tip(swim, FigurePart::LeftLowerArm) - tip(swim, FigurePart::RightLowerArm)),
                  0.4f)
            << t;
    }
    // The stroke moves with time.
    EXPECT_GT(glm::length(tip(posed(FigurePose::Swim, 0.f), FigurePart::LeftLowerArm) -
                          tip(posed(FigurePose::Swim, 0.25f), FigurePart::LeftLowerArm)),
              0.3f);
}

TEST(FigureRig, ABlendRunsBetweenItsEnds) {
    const FigureJoints idle = FigureRig::pose(FigurePose::Idle, 0.f);
    const FigureJoints lie = FigureRig::pose(FigurePose::Lie, 0.f);
    // Higher than any head of a 1.8 figure, so the first weight passes and each later one must be
    // strictly lower than the one before.
    float last = 10.f;
    for (float w : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
        FigureParts p;
        FigureRig::build(FigureRig::blend(idle, lie, w), 1.8f, p);
        const float head = at(p, FigurePart::Head).y;
        EXPECT_LT(head, last) << w;
        last = head;
    }
    FigureParts a, b;
    FigureRig::build(FigureRig::blend(idle, lie, 1.f), 1.8f, a);
    FigureRig::build(lie, 1.8f, b);
    // Compared exactly, with no tolerance: at weight 1 the blend has to give its end without
    // rounding left over from the mixing.
    for (std::size_t i = 0; i < kFigurePartCount; ++i)
        EXPECT_EQ(a.model[i], b.model[i]) << i;
}

TEST(FigureRig, APoseOfTheWrongKindCountsAsNone) {
    FigureParts a, b;
    // Punch is an arm pose and Crouch a body pose, so each is in the wrong place here. The body
    // falls back to Idle and the arms to Rest, and the result has to equal plain idling at time 0,
    // although 0.5 was passed as the body's time.
    FigureRig::build(FigureRig::pose(FigurePose::Punch, 0.5f, FigurePose::Crouch, 0.f), 1.8f, a);
    FigureRig::build(FigureRig::pose(FigurePose::Idle, 0.f), 1.8f, b);
    for (std::size_t i = 0; i < kFigurePartCount; ++i)
        EXPECT_EQ(a.model[i], b.model[i]) << i;
}

}  // namespace
