/*
 * Checks when a rewarded video turns into cash. A grant pays only if two things hold when its
 * routine ends: the shared isAdAvailable flag says a video was watched, and the kind asked for is
 * money. Most tests set these by hand on null networks and start the routine by name; the last two
 * reach it through a video on each test network.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "tests/game/ads/AdsRig.h"

namespace bc::test {
namespace {

using RewardType = RewardedAdManager::RewardType;

TEST(RewardedAd, AMoneyGrantPaysFiftyOnce) {
    AdsRig r(false);
    r.start();
    r.g.seconds(1.0);
    RewardedAdManager& rewards = r.rewards();
    const float cash = r.level().cashEarned;
    RewardedAdManager::isAdAvailable = true;
    rewards.ShowRewardedAd(1);
    rewards.startRoutine("GiveReward");
    // The waits bracket the routine's one second: nothing at 0.9 s, paid at 0.9 + 0.2 = 1.1 s.
    r.g.seconds(0.9);
    EXPECT_EQ(r.level().cashEarned, cash);  // a second of game time first
    r.g.seconds(0.2);
    EXPECT_EQ(r.level().cashEarned, cash + 50.f);
    EXPECT_FALSE(RewardedAdManager::isAdAvailable);
    EXPECT_EQ(rewards.rewardType, RewardType::none);
    // The first grant cleared both the flag and the kind, so a second run finds nothing to pay
    // for.
    rewards.startRoutine("GiveReward");
    r.g.seconds(1.2);
    EXPECT_EQ(r.level().cashEarned, cash + 50.f);
}

TEST(RewardedAd, OnlyAWatchedVideoAskedForAsMoneyPays) {
    struct Case {
        bool watched;
        int kind;
        bool flagAfter;
    };
    // The first case asks for money without a watched video; the others have the video but ask for
    // another kind. In those the flag stays set, because only a grant that pays uses it up.
    for (const Case c : {Case{false, 1, false}, Case{true, 0, true}, Case{true, 2, true}, Case{true, 3, true}}) {
        SCOPED_TRACE(c.kind);
        AdsRig r(false);
        r.start();
        RewardedAdManager::isAdAvailable = c.watched;
        r.rewards().ShowRewardedAd(c.kind);
        const float cash = r.level().cashEarned;
        r.rewards().startRoutine("GiveReward");
        r.g.seconds(1.5);
        EXPECT_EQ(r.level().cashEarned, cash);
        EXPECT_EQ(RewardedAdManager::isAdAvailable, c.flagAfter);
        EXPECT_EQ(static_cast<int>(r.rewards().rewardType), c.kind);  // kept as asked
    }
}

TEST(RewardedAd, AGrantAskedForWhilePausedWaitsForTimeToRun) {
    AdsRig r(false);
    r.start();
    r.g.seconds(6.0);
    const float cash = r.level().cashEarned;
    r.hud().PauseGame();
    RewardedAdManager::isAdAvailable = true;
    r.rewards().ShowRewardedAd(1);
    r.rewards().startRoutine("GiveReward");
    // Five seconds pass for the player but none for the game, so the routine's wait has not moved.
    // After the resume it still needs its full second.
    r.g.seconds(5.0);
    EXPECT_EQ(r.level().cashEarned, cash);
    r.hud().ResumeGame();
    r.g.seconds(1.1);
    EXPECT_EQ(r.level().cashEarned, cash + 50.f);
}

TEST(RewardedAd, TheOfferShowsWhileAVideoIsAvailableAndAWatchedVideoPaysThroughIt) {
    AdsRig r;
    r.start();
    r.g.seconds(6.0);
    ASSERT_TRUE(r.plus50().activeSelf());
    EXPECT_EQ(r.g.component<Text>("UIController/InGameUI/LevelAds/Plus50/Label").text, "+50$");
    const float cash = r.level().cashEarned;
    r.g.component<Button>("UIController/InGameUI/LevelAds/Plus50").click();
    r.g.frames(1);
    ASSERT_TRUE(r.fullScreen());
    EXPECT_FALSE(r.plus50().activeSelf());  // no second video while one plays
    EXPECT_EQ(r.timeScale(), 0.f);
    EXPECT_EQ(r.rewards().rewardType, RewardType::isMoney);
    r.watchToTheEnd(5.0);
    r.g.seconds(0.2);
    EXPECT_TRUE(Log::contains("RewardedAdSuccessCalled"));
    EXPECT_EQ(r.timeScale(), 1.f);
    EXPECT_EQ(r.level().cashEarned, cash);  // the grant's second of game time
    // With the 0.2 s above, 1.2 s have run since the ad closed, enough for the grant's second.
    r.g.seconds(1.0);
    EXPECT_EQ(r.level().cashEarned, cash + 50.f);
    EXPECT_TRUE(r.plus50().activeSelf());
}

TEST(RewardedAd, ARewardedPlacementOfTheSecondNetworkPaysTheSameWay) {
    AdsRig r;
    r.start();
    r.g.seconds(1.0);
    const float cash = r.level().cashEarned;
    // Sets the kind to money first; the completed video finds it there when the grant runs.
    r.rewards().ShowRewardedAd(1);
    VideoAdsHandler::Instance->LoadRewardedAd();
    EXPECT_FALSE(r.g.ads->plugin().appOpenAllowed());
    r.g.seconds(0.55);
    ASSERT_TRUE(r.fullScreen());
    r.watchToTheEnd(5.0);
    r.g.seconds(1.3);
    EXPECT_TRUE(Log::contains("rewared Player"));
    EXPECT_EQ(r.level().cashEarned, cash + 50.f);
    r.g.seconds(3.0);
    EXPECT_TRUE(r.g.ads->plugin().appOpenAllowed());  // set again 3 s after the ad
}

}  // namespace
}  // namespace bc::test
