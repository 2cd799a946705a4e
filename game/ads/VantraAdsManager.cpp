/*
 * Passes ad requests to the plugin that AdNetworks gives for the world, logging the show and hide
 * requests first. It holds no banner state; AdsWrapper does that. Rewarded videos and
 * interstitials are shown only if the plugin has one ready, and a missing interstitial is asked of
 * VideoAdsHandler instead.
 */
#include "game/ads/VantraAdsManager.h"

#include <spdlog/spdlog.h>

#include "game/ads/VideoAdsHandler.h"
#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/AdPlugin.h"

namespace bc {

bool VantraAdsManager::m_consent = false;

void VantraAdsManager::log(std::string_view msg) { spdlog::info("{}{}", TAG, msg); }

void VantraAdsManager::InitializeAds(World& world, bool consent, std::function<void()> callBack) {
    m_consent = consent;
    AdNetworks::plugin(world).initialize(consent, std::move(callBack));
}

void VantraAdsManager::ShowBannerAd(World& world, AdSize adSize, AdPosition bannerPosition) {
    log("ShowBanner Called");
    AdNetworks::plugin(world).showBanner(adSize, bannerPosition);
}

void VantraAdsManager::HideBannerAd(World& world) {
    log("HideBanner Called");
    AdNetworks::plugin(world).hideBanner();
}

void VantraAdsManager::ShowRectBanner(World& world, AdSize adSize, AdPosition bannerPosition) {
    log("ShowLargeBanner Called");
    AdNetworks::plugin(world).showLargeBanner(adSize, bannerPosition);
}

void VantraAdsManager::HideLargeBanner(World& world) {
    log("HideLargeBanner Called");
    AdNetworks::plugin(world).hideLargeBanner();
}

void VantraAdsManager::ShowRewardedAd(World& world, std::function<void()> callback) {
    log("RewardedAd Called");
    AdPlugin& plugin = AdNetworks::plugin(world);
    // With no video ready this returns without running the callback, so the caller hears nothing;
    // AdsWrapper therefore asks IsRewardedAdAvailable first.
    if (!plugin.isRewardedAvailable()) return;
    plugin.showRewarded(std::move(callback));
    plugin.setAppOpenAllowed(false);
}

void VantraAdsManager::ShowInterstitialAd(World& world) {
    log("InterstitialAd Called");
    AdPlugin& plugin = AdNetworks::plugin(world);
    // The fallback only starts a load. The handler shows the ad from onAdLoaded, so it can appear
    // some time after the request, and without a handler nothing is shown.
    if (plugin.isInterstitialAvailable())
        plugin.showInterstitial();
    else if (VideoAdsHandler* handler = VideoAdsHandler::Instance.get())
        handler->LoadInerstitialAd();
}

bool VantraAdsManager::IsRewardedAdAvailable(World& world) { return AdNetworks::plugin(world).isRewardedAvailable(); }

}  // namespace bc
