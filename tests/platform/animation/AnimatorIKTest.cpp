/*
 * Checks the inverse kinematics callback and the goals an animator keeps. In a pass, each layer
 * with ikPass set calls the enabled listeners on the animator's own object. They write to that
 * object's journal and set goals on the animator, which can be read back after the frame.
 */
#include "AnimationFixture.h"

namespace bc::test {
namespace {

using AnimatorIK = AnimationTest;
using Journal_ = std::vector<std::string>;

// ikPass is true for layers 1 and 3, false for layer 2, and left out for layer 0, which counts as
// false. The journal entries end in these indices.
constexpr const char* kLayers = R"({"layers": [
    {"name": "Base", "states": [{"name": "Idle", "length": 1}]},
    {"name": "Arms", "ikPass": true, "states": [{"name": "Aim", "length": 1}]},
    {"name": "Legs", "ikPass": false, "states": [{"name": "Stand", "length": 1}]},
    {"name": "Head", "ikPass": true, "states": [{"name": "Look", "length": 1}]}]})";

TEST_F(AnimatorIK, EachIKLayerReachesTheObjectsListeningBehaviours) {
    Animator& a = animated(kLayers);
    auto& first = a.gameObject().addComponent<IKListener>();
    first.label = "first";
    a.gameObject().addComponent<EventProbe>();  // a behaviour that does not listen
    auto& off = a.gameObject().addComponent<IKListener>();
    off.label = "off";
    off.setEnabled(false);
    auto& second = a.gameObject().addComponent<IKListener>();
    second.label = "second";
    GameObject& bystander = world.createObject("Bystander");  // listens, but has no animator
    bystander.addComponent<Journal>();
    bystander.addComponent<IKListener>();
    frames(1);
    // Layers come first and components second: all listeners hear of layer 1, in the order they
    // were added, before layer 3 is begun. The disabled one is passed over.
    EXPECT_EQ(journal(a), (Journal_{"first 1", "second 1", "first 3", "second 3"}));
    EXPECT_TRUE(bystander.getComponent<Journal>()->entries.empty());
    frames(1);
    EXPECT_EQ(journal(a).size(), 8u) << "every pass";
}

TEST_F(AnimatorIK, GoalsSetInTheCallbackAreKeptWithTheirWeightsClamped) {
    Animator& a = animated(kLayers);
    a.gameObject().addComponent<IKListener>();
    frames(1);
    EXPECT_EQ(a.getIKPosition(AvatarIKGoal::RightHand), glm::vec3(1.f, 2.f, 3.f))
        << "the last IK layer wrote last";
    EXPECT_FLOAT_EQ(a.getIKPositionWeight(AvatarIKGoal::RightHand), 1.f);
    EXPECT_FLOAT_EQ(a.getIKPositionWeight(AvatarIKGoal::LeftHand), 0.f);
    const glm::quat turn = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
    a.setIKRotation(AvatarIKGoal::LeftFoot, turn);
    // Weights are held to the range 0 to 1, so -1 is stored as 0, while the rotation is kept as
    // given.
    a.setIKRotationWeight(AvatarIKGoal::LeftFoot, -1.f);
    EXPECT_EQ(a.getIKRotation(AvatarIKGoal::LeftFoot), turn);
    EXPECT_FLOAT_EQ(a.getIKRotationWeight(AvatarIKGoal::LeftFoot), 0.f);
    // glm::quat takes w first, so this is the identity: setting the left foot has not touched the
    // right one.
    EXPECT_EQ(a.getIKRotation(AvatarIKGoal::RightFoot), glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST_F(AnimatorIK, ADisabledAnimatorRunsNoIKPass) {
    Animator& a = animated(kLayers);
    a.gameObject().addComponent<IKListener>();
    a.setEnabled(false);
    frames(3);
    EXPECT_TRUE(journal(a).empty());
}

}  // namespace
}  // namespace bc::test
