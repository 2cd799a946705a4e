#pragma once
#include <functional>
#include <string_view>

#include "packages/adnet/AdTypes.h"

namespace bc {

class World;

// The adapter over the maker's ad plugin (the primary network): every request writes its log line, TAG
// and the text, then goes to the plugin of the world's ad networks (a null one when there are none). With
// no interstitial ready it falls back to the second network's handler.
class VantraAdsManager {
  public:
    static constexpr std::string_view TAG = "Vantra Plugin:: VantraAdsManager:: ";
    static bool m_consent;

    static void log(std::string_view msg);
    static void InitializeAds(World& world, bool consent, std::function<void()> callBack);
    static void ShowBannerAd(World& world, AdSize adSize, AdPosition bannerPosition);
    static void HideBannerAd(World& world);
    static void ShowRectBanner(World& world, AdSize adSize, AdPosition bannerPosition);
    static void HideLargeBanner(World& world);
    static void ShowRewardedAd(World& world, std::function<void()> callback);
    static void ShowInterstitialAd(World& world);
    static bool IsRewardedAdAvailable(World& world);
};

}  // namespace bc
