#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "game/ads/AdTimeFreeze.h"
#include "packages/adnet/AdPlugin.h"
#include "packages/adnet/AdTypes.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Text;
class TypeRegistry;

// The ad facade, one for the whole run (made in scene 0 and kept across loads; a later copy removes its
// object). It starts the primary network with the stored consent, keeps track of the banner on screen with
// short real-time delays between hiding one banner and showing the next, forwards interstitial and
// rewarded requests, and stops game time while the primary network's full-screen ads are up.
//
// A watched rewarded video pays: `RewardedAdSuccessCalled`, where a finished video from either network
// arrives, sets `RewardedAdManager::isAdAvailable` and starts the level's `GiveReward`.
class AdsWrapper : public Behaviour, public AdPlugin::FullScreenListener {
    BC_COMPONENT(AdsWrapper, Behaviour)
  public:
    enum class CurrentBanner : int { Nothing = 0, Smart = 1, Big = 2 };

    static constexpr std::string_view ConsentValue = "setConsent";
    static constexpr std::uint32_t kAdHold = 1u << 10;
    static constexpr float kBannerDelay = 0.11f;
    static constexpr float kBigBannerDelay = 0.2f;
    static constexpr float kHideBigDelay = 0.05f;

    static AdsWrapper* Instance() { return instance.get(); }

    Handle<Text> _txtStatus;
    bool RespawnPreviousBanner = false;
    CurrentBanner _currentBanner = CurrentBanner::Nothing;
    CurrentBanner _previousBanner = CurrentBanner::Nothing;
    AdSize _prevoisAdSize;
    AdPosition _prevoisAdPos = AdPosition::Top;

    void ShowBanner(AdSize _adSize, AdPosition _adpos);
    void ShowBigBanner(AdSize _adSize, AdPosition _adpos);
    void HideBanner();
    void HideBigBanner();
    void HideAllBanner();
    void HideCurrentBanner();
    void ShowPreviousCurrentBanner();
    void ShowInterstitial();
    void ShowRewardedAd();
    void RewardedAdSuccessCalled();
    void RewardedAdNotAvailable();
    bool rewardedVideoAvailable();
    Routine WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> _action);

    void TestingBannerButton();
    void TestingBigBannerButton();
    void ThoraAlagSeCallKAro();

    void onFullScreenOpened() override;
    void onFullScreenClosed() override;
    bool timeFrozen() const { return freeze_.frozen(); }

    void onCreate() override;
    void onDestroy() override;

    static void reflect(TypeRegistry& r);

  private:
    static Handle<AdsWrapper> instance;

    void later(float seconds, std::function<void()> action);
    void setStatus(std::string_view text);
    void grantReward();

    AdTimeFreeze freeze_{kAdHold};
};

}  // namespace bc
