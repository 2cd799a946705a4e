#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Text.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// The settings screen of the real scene 0 names the build the app reported, and keeps its own text where
// none was (tests and tools run without one).
TEST(VersionLabel, TheSettingsScreenNamesTheRunningBuild) {
    struct Case {
        const char* version;
        const char* shown;
    };
    for (const Case& c : {Case{"0.1.0 (3f2c1a9e0b7d)", "Version 0.1.0 (3f2c1a9e0b7d)"},
                          Case{"", "Version (development build)"}}) {
        GameWorld g;
        g.device.setBuildVersion(c.version);
        ASSERT_TRUE(g.load("scenes/MainMenu.json"));
        g.object("Canvas/Settings").setActive(true);
        g.frames(1);
        EXPECT_EQ(g.component<Text>("Canvas/Settings/Version").text, c.shown);
    }
}

}  // namespace
}  // namespace bc::test
