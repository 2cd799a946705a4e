/*
 * Drives skinned figures through the animator and checks the pose that comes out. character()
 * builds an object with an Animator and a CharacterFigure, world.advance runs the animation, and
 * poseModel then gives the model's pose, or null when no model could be used. The tests compare
 * that pose with the animator's state, and check that a figure without a usable model falls back
 * to its greybox parts.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/device/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/ModelLibrary.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// Figures with the test arm (tests/fixtures/render/models/SkinnedArm.gltf: clips "Idle" and "Walk") driven
// by the humanoid graph, whose states carry the same names.
class ModelPoseTest : public ::testing::Test {
  protected:
    // The body runs after the members are built, so graphs already holds the registry by then; the
    // types still arrive before the first character needs a graph.
    ModelPoseTest() { registerAnimationTypes(registry); }
    TypeRegistry registry;
    // Declared ahead of the libraries and the system built on it, so it is destroyed after them.
    World world;
    AnimatorGraphLibrary graphs{world, registry, BC_ASSETS};
    AnimationSystem animation{world};
    ModelLibrary models{world, test::kRenderAssets};

    CharacterFigure& character(const char* model) {
        GameObject& o = world.createObject("Character");
        // Switched off while its components are added, so the graph path and the model name are
        // set before the object becomes active.
        o.setActive(false);
        o.addComponent<Animator>().graph.path = "animators/Humanoid.json";
        CharacterFigure& f = o.addComponent<CharacterFigure>();
        f.model = model;
        o.setActive(true);
        return f;
    }
    // Where the skin puts a model vertex.
    static glm::vec3 skinned(const ModelPose& p, const GltfModel::Vertex& v) {
        // Starts from zero because the loop sums up to four joint matrices by weight; starting
        // from the identity would add the unskinned position on top.
        glm::mat4 s(0.f);
        for (int k = 0; k < 4; ++k)
            s += p.skin()[static_cast<std::size_t>(v.joints[k])] * v.weights[k];
        return glm::vec3(s * glm::vec4(v.position, 1.f));
    }
};

TEST_F(ModelPoseTest, TheAnimatorsStatesPlayTheClipsOfTheirNamesAtTheirNormalisedTime) {
    CharacterFigure& f = character("models/SkinnedArm.gltf");
    Animator& a = *f.gameObject().getComponent<Animator>();
    world.advance(0.1f);
    const ModelPose* p = f.poseModel();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->clip(), p->model().findClip("Idle"));
    a.setFloat("Forward", 0.3f);
    // One second in small steps lets the change from Idle to Walk finish before the state is read.
    for (int i = 0; i < 60; ++i)
        world.advance(1.f / 60.f);
    p = f.poseModel();
    ASSERT_EQ(p->clip(), p->model().findClip("Walk"));
    const StateInfo s = a.currentState(0);
    ASSERT_TRUE(s.isName("Walk"));
    // The whole part counts finished loops, so the fraction is the place within the clip: 2.25
    // becomes 0.25, a quarter of the clip's duration.
    const float wrapped = s.normalizedTime - std::floor(s.normalizedTime);
    EXPECT_NEAR(p->time(), wrapped * p->model().clips()[1].duration, 1e-4f);
    // The clip slides the skeleton's root along +Z; the figure keeps it in place (its object moves).
    for (const GltfModel::Vertex& v : p->model().vertices())
        if (v.position.y == 1.f) {
            EXPECT_NEAR(skinned(*p, v).z, 0.f, 1e-4f) << "the root row stays put";
        }
}

TEST_F(ModelPoseTest, AMissingOrBrokenModelLeavesTheGreyboxFigureAndIsLoggedOnce) {
    Log::init(spdlog::level::info);
    for (const char* model : {"models/NoSuchModel.gltf", "models/MissingBuffer.gltf"}) {
        Log::clearCaptured();
        CharacterFigure& f = character(model);
        // A second figure with the same bad model: the single log line expected below shows that
        // the failure is reported once per model, not once per figure.
        CharacterFigure& g = character(model);
        world.advance(0.1f);
        EXPECT_FALSE(f.poseModel()) << model;
        EXPECT_FALSE(g.poseModel()) << model;
        // Column 3 of a part's matrix is its translation, so [3].y is the head's height.
        const FigureParts& parts = f.pose(world.time().time());
        EXPECT_GT(parts[FigurePart::Head][3].y, 1.4f) << "the greybox figure stands: " << model;
        const auto lines = Log::lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(model) != l.npos; }),
                  1)
            << model;
    }
    EXPECT_FALSE(character("").poseModel()) << "no model named: the greybox parts";
}

}  // namespace
