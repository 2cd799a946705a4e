/*
 * Drives the ad facade through the HUD, the static entry points and direct calls, and compares
 * what the test overlay draws with what the facade records in its banner fields. The two are
 * checked separately because they can differ: with null networks a banner is recorded though
 * nothing is drawn. A banner request takes effect after a short delay while a hide acts at once,
 * so many checks depend on how much time has run since the request. Full-screen ads are followed
 * through the time scale, which they hold at 0 until they close.
 */
#include <gtest/gtest.h>

#include "game/ads/VantraAdsManager.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/ads/AdsRig.h"

namespace bc::test {
namespace {

// The two waits bracket the delay of 0.2 s: at 0.15 s neither the overlay nor the record has
// changed, at 0.15 + 0.1 = 0.25 s both have.
TEST(AdsFacade, PauseShowsTheMediumRectangleAFifthOfASecondLaterAndResumeHidesBothAtOnce) {
    AdsRig r;
    r.start();
    r.g.seconds(6.0);
    r.hud().PauseGame();
    r.g.seconds(0.15);  // real time: the game is frozen
    EXPECT_FALSE(r.screen()->bannerShown(true));
    EXPECT_EQ(r.facade()._currentBanner, AdsWrapper::CurrentBanner::Nothing);
    r.g.seconds(0.1);
    ASSERT_TRUE(r.screen()->bannerShown(true));
    EXPECT_EQ(r.facade()._currentBanner, AdsWrapper::CurrentBanner::Big);
    const auto& rect = r.g.component<RectTransform>("TestAds/LargeBanner");
    EXPECT_EQ(rect.anchorMin, glm::vec2(1.f, 1.f));  // top-right, at its size
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(300.f, 250.f));
    EXPECT_EQ(r.g.component<Text>("TestAds/LargeBanner/Label").text, "test ad 300x250 top-right");

    r.hud().ResumeGame();  // no frame in between: both hides are direct
    EXPECT_FALSE(r.screen()->bannerShown(true));
    EXPECT_FALSE(r.screen()->bannerShown(false));
    EXPECT_EQ(r.facade()._currentBanner, AdsWrapper::CurrentBanner::Nothing);
}

TEST(AdsFacade, ABannerRequestedFromTheMenuIsTheStandardSizeAtTheTopRecordedAsBig) {
    AdsRig r;
    r.start();
    AdsMaster::showBanner();
    r.g.seconds(0.25);
    ASSERT_TRUE(r.screen()->bannerShown(true));
    // The size is that of a standard banner, yet it is drawn in the large banner's slot. The
    // record follows the slot, not the size, which is why it reads Big.
    EXPECT_EQ(r.g.component<RectTransform>("TestAds/LargeBanner").sizeDelta(), glm::vec2(320.f, 50.f));
    EXPECT_EQ(r.facade()._currentBanner, AdsWrapper::CurrentBanner::Big);
    EXPECT_EQ(r.facade()._prevoisAdPos, AdPosition::Top);
    EXPECT_EQ(r.g.component<Text>("TestAds/LargeBanner/Label").text, "test banner 320x50 top");
}

TEST(AdsFacade, AnInterstitialFallsBackToTheSecondNetworkWhichStopsGameTimeWhileItPlays) {
    AdsRig r;
    r.settings().interstitial = false;
    r.start();
    r.g.seconds(1.0);
    // Turned on only now: had it been on before the start, the second network would have shown an
    // interstitial of its own at start-up and the request below would not be what is measured.
    r.settings().videoInterstitial = true;
    r.hud().LevelComplete();  // an interstitial, then the large banner in the same frame
    EXPECT_FALSE(r.fullScreen());
    EXPECT_TRUE(Log::contains("Vantra Plugin:: VantraAdsManager:: InterstitialAd Called"));
    r.g.seconds(0.55);  // the placement's load
    ASSERT_TRUE(r.fullScreen());
    EXPECT_EQ(r.g.component<Text>("TestAds/FullScreen/Kind").text, "Interstitial (second network)");
    EXPECT_EQ(r.timeScale(), 0.f);
    r.g.seconds(2.0);
    EXPECT_EQ(r.timeScale(), 0.f);  // held against the level's time keeper
    EXPECT_FALSE(r.g.object("TestAds/FullScreen/Close").activeSelf());  // not before the countdown ends
    // The 2.0 s already waited count towards the countdown. With the 1.1 s this call waits, 3.1 s
    // have passed, the same as in the tests that pass 3.0 in one go.
    r.watchToTheEnd(1.0);
    r.g.seconds(0.2);
    EXPECT_FALSE(r.fullScreen());
    EXPECT_EQ(r.timeScale(), 1.f);
    EXPECT_FALSE(VideoAdsHandler::Instance->timeFrozen());
}

TEST(AdsFacade, AClosedFullScreenAdGivesBackTheTimeScaleTheGameHad) {
    AdsRig r;
    r.g.load(GameWorld::fixture("AdsMenu.json"));
    r.g.frames(1);
    // A value other than 1, so that an ad which simply reset the scale to 1 on closing would fail
    // the check at the end.
    r.g.world->time().setTimeScale(0.5f);
    AdsMaster::showInterstitia();
    ASSERT_TRUE(r.fullScreen());
    EXPECT_EQ(r.timeScale(), 0.f);
    r.watchToTheEnd(3.0);
    r.g.seconds(0.2);
    EXPECT_EQ(r.timeScale(), 0.5f);
    EXPECT_FALSE(r.g.world->time().held());
}

TEST(AdsFacade, AMissingRewardedVideoOnlySetsTheStatusText) {
    AdsRig r;
    r.settings().rewarded = false;
    r.start();
    GameObject& status = r.g.world->createObject("Status");
    // The facade writes its status into the text this handle points to, so the test supplies one
    // it can read back.
    r.facade()._txtStatus = Handle<Text>(&status.addComponent<Text>());
    const float cash = r.level().cashEarned;
    r.facade().ShowRewardedAd();
    r.g.seconds(2.0);
    EXPECT_EQ(r.facade()._txtStatus->text, "Show rewarded video not available popup");
    EXPECT_FALSE(r.fullScreen());
    EXPECT_FALSE(RewardedAdManager::isAdAvailable);
    EXPECT_EQ(r.level().cashEarned, cash);
    EXPECT_EQ(r.timeScale(), 1.f);
}

TEST(AdsFacade, SceneZeroLoadedTwiceLeavesOneFacadeAndOneHandler) {
    AdsRig r;
    r.g.load("scenes/MainMenu.json");
    r.g.seconds(0.5);  // the second network initialised
    // Taken before the second load to tell the survivors from the copies: a count of one would
    // also hold if the new object had replaced the old one.
    AdsWrapper* facade = AdsWrapper::Instance();
    VideoAdsHandler* handler = VideoAdsHandler::Instance.get();
    AdsMaster* entry = AdsMaster::Instance.get();
    ASSERT_NE(facade, nullptr);
    ASSERT_NE(handler, nullptr);
    r.g.load("scenes/MainMenu.json");
    r.g.frames(2);
    EXPECT_EQ(r.g.world->findComponents(AdsWrapper::staticType()).size(), 1u);
    EXPECT_EQ(r.g.world->findComponents(VideoAdsHandler::staticType()).size(), 1u);
    EXPECT_EQ(r.g.world->findComponents(AdsMaster::staticType()).size(), 2u);  // the copy stays, unused
    EXPECT_EQ(AdsWrapper::Instance(), facade);
    EXPECT_EQ(VideoAdsHandler::Instance.get(), handler);
    EXPECT_EQ(AdsMaster::Instance.get(), entry);
    EXPECT_TRUE(Log::contains("Advertisement is Initialized"));  // the copy found the network running
}

TEST(AdsFacade, ShowPreviousCurrentBannerBringsTheHiddenBannerBackOnlyWithRespawnOn) {
    // Both rounds take the same steps and differ only in the flag, so the flag alone decides
    // whether the banner returns.
    for (const bool respawn : {false, true}) {
        SCOPED_TRACE(respawn);
        AdsRig r;
        r.start();
        r.facade().ShowBigBanner(AdSize::mediumRectangle(), AdPosition::TopRight);
        r.g.seconds(0.25);
        r.facade().HideCurrentBanner();
        r.g.frames(1);
        // The hide remembers what was up; without this record the call below would have nothing to
        // bring back.
        EXPECT_EQ(r.facade()._previousBanner, AdsWrapper::CurrentBanner::Big);
        EXPECT_FALSE(r.screen()->bannerShown(true));
        r.facade().RespawnPreviousBanner = respawn;
        r.facade().ShowPreviousCurrentBanner();
        r.g.seconds(0.25);
        EXPECT_EQ(r.screen()->bannerShown(true), respawn);
        EXPECT_EQ(r.facade()._currentBanner,
                  respawn ? AdsWrapper::CurrentBanner::Big : AdsWrapper::CurrentBanner::Nothing);
        // Logged in both rounds, so this line tells that the call was made, not that a banner came
        // back.
        EXPECT_TRUE(Log::contains("we will show their ads again"));
    }
}

TEST(AdsFacade, AHideWithinTheDelayDoesNotCancelThePendingShow) {
    AdsRig r;
    r.start();
    r.facade().ShowBanner(AdSize::banner(), AdPosition::Bottom);
    r.g.seconds(0.05);
    // At 0.05 s nothing is drawn yet, so the hide has nothing to take down and the pending request
    // still lands. It is up by 0.05 + 0.1 = 0.15 s, a moment at which the large banner of the
    // pause test is still waiting.
    r.facade().HideAllBanner();
    r.g.seconds(0.1);
    EXPECT_TRUE(r.screen()->bannerShown(false));
    EXPECT_EQ(r.facade()._currentBanner, AdsWrapper::CurrentBanner::Smart);
}

TEST(AdsFacade, TheConsentDialogWritesTheChoiceAndInitialisationReportsIt) {
    AdsRig r;
    r.settings().consentDialog = true;
    r.g.load(GameWorld::fixture("AdsMenu.json"));
    r.g.frames(1);
    ASSERT_TRUE(r.screen()->consentShown());
    // The missing key is what marks the question as unanswered, so showing the dialog must not
    // write a default.
    EXPECT_FALSE(r.g.prefs->hasKey(AdsWrapper::ConsentValue));
    r.g.seconds(1.0);
    EXPECT_FALSE(Log::contains("Initialized with consent"));  // waits for the answer
    r.g.component<Button>("TestAds/Consent/Allow").click();
    // The fallback of -1 keeps a missing key from being read as either answer.
    EXPECT_EQ(r.g.prefs->getInt(AdsWrapper::ConsentValue, -1), 1);
    r.g.seconds(0.2);
    EXPECT_TRUE(Log::contains("Initialized with consent : 1"));
    EXPECT_FALSE(VantraAdsManager::m_consent);  // read before the dialog: it counts from the next start
}

TEST(AdsFacade, WithTheNullNetworksThereIsNoAdAndNoOffer) {
    // No test networks are made here, so g.ads stays null. r.settings() goes through that pointer
    // and must not be called in this test, while r.screen() and r.fullScreen() check it first.
    AdsRig r(false);
    r.start();
    r.g.seconds(1.0);
    AdsMaster::showInterstitia();
    AdsMaster::showBigBanner();
    r.facade().ShowRewardedAd();
    r.g.seconds(1.0);
    EXPECT_EQ(r.g.world->findIncludingInactive("TestAds"), nullptr);  // nothing was ever drawn
    EXPECT_FALSE(r.plus50().activeSelf());
    EXPECT_EQ(r.timeScale(), 1.f);
    EXPECT_EQ(r.facade()._currentBanner, AdsWrapper::CurrentBanner::Big);  // the facade's own bookkeeping
}

}  // namespace
}  // namespace bc::test
