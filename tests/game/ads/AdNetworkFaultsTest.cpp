/*
 * Sends the ad layer failed loads, failed initialisation and callbacks that match no running show,
 * and checks that the game carries on as before. Each test builds its own rig and sets the faults
 * before the scene load that initialises the networks. Time then runs, and the outcome is read
 * from the time scale, the level's cash, the overlay and the captured log.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/AdsRig.h"

namespace bc::test {
namespace {

using State = VideoAdNetwork::CompletionState;

TEST(AdNetworkFaults, CallbacksForUnknownPlacementsAreLoggedAndIgnored) {
    AdsRig r;
    r.start();
    r.g.seconds(1.0);
    VideoAdsHandler& handler = *VideoAdsHandler::Instance;
    const float cash = r.level().cashEarned;
    handler.onAdLoaded("Bogus_Android");
    handler.onShowStart("Bogus_Android");
    handler.onShowComplete("Bogus_Android", State::Completed);
    r.g.seconds(2.0);
    // Three callbacks came in, so three lines: none of them is dropped silently.
    EXPECT_EQ(Log::countSince("unknown placement \"Bogus_Android\" ignored", 0), 3u);
    EXPECT_FALSE(r.fullScreen());
    EXPECT_EQ(r.timeScale(), 1.f);
    EXPECT_FALSE(RewardedAdManager::isAdAvailable);
    EXPECT_EQ(r.level().cashEarned, cash);
}

TEST(AdNetworkFaults, AStrayCompletionChangesNeitherTimeNorCash) {
    AdsRig r;
    r.start();
    r.g.seconds(6.0);
    // The pause sets the time scale to 0, so a completion that "restored" time without having
    // frozen it would show up here as 1.
    r.hud().PauseGame();
    const float cash = r.level().cashEarned;
    VideoAdsHandler::Instance->onShowComplete("Interstitial_Android", State::Completed);  // no show started
    r.g.seconds(0.5);
    EXPECT_EQ(r.timeScale(), 0.f);  // still paused
    EXPECT_EQ(r.level().cashEarned, cash);
}

TEST(AdNetworkFaults, LoadErrorsNeverStopTheGame) {
    struct Case {
        const char* name;
        void (*set)(AdSettings::Test&);
        const char* log;
    };
    const Case cases[] = {
        {"request throws", [](AdSettings::Test& t) { t.loadThrows = true; }, "Problem loading Interstitial_Android"},
        {"no fill", [](AdSettings::Test& t) { t.loadFails = true; },
         "Error showing Ad Unit Interstitial_Android: NO_FILL"},
        {"initialisation failed", [](AdSettings::Test& t) { t.initFails = true; }, "initialization failed: INTERNAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRig r;
        // With no interstitial on the first network the request falls through to the second one,
        // where the three faults are set.
        r.settings().interstitial = false;
        r.settings().videoInterstitial = true;
        c.set(r.settings());
        r.start();
        r.g.seconds(1.0);
        AdsMaster::showInterstitia();
        r.g.seconds(1.0);
        EXPECT_TRUE(Log::contains(c.log));
        EXPECT_FALSE(r.fullScreen());
        EXPECT_EQ(r.timeScale(), 1.f);
        // A time scale of 1 does not prove that frames still advance, so the clock itself is
        // measured over one more second.
        const double before = r.g.world->time().time();
        r.g.seconds(1.0);
        EXPECT_GT(r.g.world->time().time(), before + 0.9);
    }
}

TEST(AdNetworkFaults, TheSecondNetworkShowsItsInterstitialAtFirstLaunchOnceLoaded) {
    AdsRig r;
    r.settings().videoInterstitial = true;
    r.g.load(GameWorld::fixture("AdsMenu.json"));
    r.g.frames(1);
    EXPECT_FALSE(r.fullScreen());
    r.g.seconds(0.7);  // initialised, then the placement loaded
    EXPECT_TRUE(r.fullScreen());
    EXPECT_EQ(r.timeScale(), 0.f);
}

TEST(AdNetworkFaults, AHandlerGoneWhileItsAdIsUpIsNeverCalledBack) {
    AdsRig r;
    r.settings().videoInterstitial = true;
    r.g.load(GameWorld::fixture("AdsMenu.json"));
    r.g.seconds(0.7);
    ASSERT_TRUE(r.fullScreen());
    r.g.world->destroyImmediate(*VideoAdsHandler::Instance);
    EXPECT_EQ(r.timeScale(), 1.f);  // its freeze went with it
    r.watchToTheEnd(3.0);
    r.g.seconds(0.5);
    EXPECT_FALSE(r.fullScreen());
    // The overlay was closed by its button, yet the completion had no handler left to log it.
    EXPECT_FALSE(Log::contains("Video ad show complete"));
}

}  // namespace
}  // namespace bc::test
