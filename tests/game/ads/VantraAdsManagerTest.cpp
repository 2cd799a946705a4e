/*
 * Checks the static request functions that stand between the facade and the ad networks: the line
 * each one logs, the app-open flag and the stored consent. The functions take the world as an
 * argument, and the tests call them directly instead of going through the facade.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/ads/VantraAdsManager.h"
#include "tests/game/ads/AdsRig.h"

namespace bc::test {
namespace {

TEST(VantraAdsManager, EveryRequestLogsItsLineWithTheTagFirst) {
    AdsRig r;
    r.start();
    World& w = *r.g.world;
    const struct {
        const char* text;
        std::function<void()> call;
    } cases[] = {
        {"ShowBanner Called", [&] { VantraAdsManager::ShowBannerAd(w, AdSize::banner(), AdPosition::Bottom); }},
        {"HideBanner Called", [&] { VantraAdsManager::HideBannerAd(w); }},
        {"ShowLargeBanner Called", [&] { VantraAdsManager::ShowRectBanner(w, AdSize::mediumRectangle(), AdPosition::Top); }},
        {"HideLargeBanner Called", [&] { VantraAdsManager::HideLargeBanner(w); }},
        {"RewardedAd Called", [&] { VantraAdsManager::ShowRewardedAd(w, nullptr); }},
        {"InterstitialAd Called", [&] { VantraAdsManager::ShowInterstitialAd(w); }},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a line left by an earlier request or by the start cannot
        // satisfy the check.
        Log::clearCaptured();
        c.call();
        EXPECT_TRUE(Log::contains(std::string("Vantra Plugin:: VantraAdsManager:: ") + c.text)) << c.text;
    }
}

TEST(VantraAdsManager, ARewardedVideoShownClearsTheAppOpenFlag) {
    AdsRig r;
    r.start();
    // Without this the check at the end would also pass if the flag had never been set.
    ASSERT_TRUE(r.g.ads->plugin().appOpenAllowed());
    VantraAdsManager::ShowRewardedAd(*r.g.world, nullptr);
    EXPECT_TRUE(r.fullScreen());
    EXPECT_FALSE(r.g.ads->plugin().appOpenAllowed());
}

TEST(VantraAdsManager, InitialisationKeepsTheConsentItWasGiven) {
    AdsRig r;
    bool done = false;
    VantraAdsManager::InitializeAds(*r.g.world, true, [&] { done = true; });
    // The consent is stored during the call itself, before the queued callback has run. The value
    // is static and the last call wins, as the second initialisation shows.
    EXPECT_TRUE(VantraAdsManager::m_consent);
    r.g.seconds(0.2);  // the plugin's callback comes through the main-thread queue
    EXPECT_TRUE(done);
    VantraAdsManager::InitializeAds(*r.g.world, false, nullptr);
    EXPECT_FALSE(VantraAdsManager::m_consent);
}

}  // namespace
}  // namespace bc::test
