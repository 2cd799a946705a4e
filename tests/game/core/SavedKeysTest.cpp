#include <gtest/gtest.h>

#include "game/core/SavedKeys.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

TEST(SavedKeys, UnlockingAfterAWin) {
    struct Case {
        int stored;  // -1: no key
        int won;
        int after;
    };
    const Case cases[] = {
        {-1, 1, 2},                                        // a fresh install that wins level 1
        {7, 3, 7},                                         // replaying an earlier level never lowers it
        {7, 7, 8},   {2, 4, 5},  {4, 2, 4}, {10, 10, 10},  // winning the last level stores nothing
        {5, 10, 5},  {-5, 1, 2},                           // out-of-range values are compared as they are
        {99, 3, 99},
    };
    for (const Case& c : cases) {
        GameWorld g;
        if (c.stored != -1) g.prefs->setInt("LevelsUnlocked", c.stored);
        SavedKeys::unlockAfterWin(*g.prefs, c.won);
        EXPECT_EQ(g.prefs->getInt("LevelsUnlocked", -1), c.after) << c.stored << " won " << c.won;
    }
}

TEST(SavedKeys, BooleansAreOneForTrue) {
    GameWorld g;
    EXPECT_TRUE(SavedKeys::readBool(*g.prefs, "isShowRateUs", true));  // absent: the caller's default
    EXPECT_FALSE(SavedKeys::readBool(*g.prefs, "isShowRateUs", false));
    SavedKeys::writeBool(*g.prefs, "isShowRateUs", false);
    EXPECT_EQ(g.prefs->getInt("isShowRateUs", 7), 0);
    EXPECT_FALSE(SavedKeys::readBool(*g.prefs, "isShowRateUs", true));
    g.prefs->setInt("isShowRateUs", 2);  // only 1 reads true
    EXPECT_FALSE(SavedKeys::readBool(*g.prefs, "isShowRateUs", true));
    g.prefs->setInt("isShowRateUs", 1);
    EXPECT_TRUE(SavedKeys::readBool(*g.prefs, "isShowRateUs", false));
}

}  // namespace
}  // namespace bc::test
