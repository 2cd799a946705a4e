/*
 * Loads a recording fixture, runs one frame and checks that the Pause stick under Controls has its
 * colour override on while WalkRun keeps it off.
 */
#include <gtest/gtest.h>

#include "packages/touch/TouchStick.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

TEST(UIController, RecordingModePaintsTheFirstStickOfTheControlsInItsOwnColours) {
    GameWorld g;
    g.load(GameWorld::fixture("RecordingStickLevel.json"));
    g.frames(1);
    EXPECT_TRUE(g.component<TouchStick>("UIController/Controls/Pause").overrideColors);
    EXPECT_FALSE(g.component<TouchStick>("UIController/Controls/WalkRun").overrideColors);
}

}  // namespace
}  // namespace bc::test
