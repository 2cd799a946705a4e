#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "tests/game/GameWorld.h"
#include "game/core/SaveWarning.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"

using namespace bc;
using namespace bc::test;

namespace {

// The HUD's line and its warning, beside each other as the HUD template places them.
struct WarningRig {
    explicit WarningRig(GameWorld& g) {
        GameObject& lineObject = g.world->createObject("SaveWarningText");
        text = &lineObject.addComponent<Text>();
        warning = &g.world->createObject("UIController").addComponent<SaveWarning>();
        warning->line = Handle<Text>(text);
    }
    bool shown() const { return text->gameObject().activeSelf(); }
    Text* text;
    SaveWarning* warning;
};

TEST(SaveWarning, AStoreThatWritesSaysNothing) {
    GameWorld g;
    WarningRig rig(g);
    g.frames(10);
    EXPECT_FALSE(rig.shown());
}

TEST(SaveWarning, AStoreWithNoFileIsToldOnceForItsSecondsEvenWhilePaused) {
    GameWorld g;
    // No folder can be made under a regular file: the store keeps its values in memory only.
    const std::filesystem::path blocker = g.dataDir / "not-a-folder";
    { std::ofstream(blocker) << "x"; }
    g.prefs = std::make_unique<PreferencesStore>(blocker / "prefs" / PreferencesStore::kFileName);
    ASSERT_FALSE(g.prefs->persistent());
    g.world->setService(g.prefs.get());
    WarningRig rig(g);
    g.world->time().setTimeScale(0.f);
    g.frames(2);
    EXPECT_TRUE(rig.shown());
    EXPECT_EQ(rig.text->text, SaveWarning::kNotKept);
    g.seconds(5.5);
    EXPECT_TRUE(rig.shown());
    g.seconds(1.0);
    EXPECT_FALSE(rig.shown()) << "told once, for showSeconds of real time";
    g.seconds(10.0);
    EXPECT_FALSE(rig.shown());
}

}  // namespace
