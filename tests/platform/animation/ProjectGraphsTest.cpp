#include <filesystem>

#include "AnimationFixture.h"

namespace bc::test {
namespace {

class ProjectGraphs : public AnimationTest {
  protected:
    AnimatorGraphLibrary assets{world, registry, BC_ASSETS};
};

TEST_F(ProjectGraphs, TheEnginesOwnGraphsLoadClean) {
    // Graphs whose states carry the game's behaviours or call its operations (the player's, the enemies')
    // are checked by validate-scenes, which knows the game's types; these need only the engine's.
    for (const char* path : {"animators/Humanoid.json"}) {
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(BC_ASSETS) / path)) << path;
        EXPECT_NE(assets.get(path), nullptr) << describe(assets.errors(path));
    }
}

TEST_F(ProjectGraphs, TheHumanoidFollowsWhatLocomotionFeedsIt) {
    GameObject& o = world.createObject("Walker");
    o.setActive(false);
    Animator& a = o.addComponent<Animator>();
    a.graph.path = "animators/Humanoid.json";
    o.setActive(true);
    // The parameters the navigation's locomotion component sets.
    static const int kForward = Animator::parameterId("Forward");
    static const int kOnGround = Animator::parameterId("OnGround");
    struct Step {
        float forward;
        bool onGround;
        const char* state;
    };
    const Step steps[] = {{0.f, true, "Idle"},  {0.4f, true, "Walk"},  {1.f, true, "Run"},
                          {0.3f, true, "Walk"}, {0.3f, false, "Fall"}, {0.f, true, "Idle"}};
    for (const Step& s : steps) {
        a.setFloat(kForward, s.forward);
        a.setBool(kOnGround, s.onGround);
        world.advance(0.5);
        EXPECT_TRUE(a.currentState(0).isName(s.state)) << s.state << " but " << a.currentState(0).name;
    }
    a.setBool("Dead", true);
    world.advance(0.5);
    EXPECT_TRUE(a.currentState(0).isName("Lie"));
}

}  // namespace
}  // namespace bc::test
