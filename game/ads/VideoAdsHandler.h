#pragma once
#include <cstdint>
#include <string>

#include "game/ads/AdTimeFreeze.h"
#include "packages/adnet/VideoAdNetwork.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Text;
class TypeRegistry;

// Drives the second, video-ad network for the whole run: initialises it, loads a placement on request
// and shows it as soon as it has loaded, stops game time while it plays and reports a watched rewarded
// video to the facade. One instance (`Instance`); a later copy removes itself (the component only).
// Callbacks for placements other than its two are logged and ignored.
class VideoAdsHandler : public Behaviour, public VideoAdNetwork::Listener {
    BC_COMPONENT(VideoAdsHandler, Behaviour)
  public:
    static constexpr std::uint32_t kVideoAdHold = 1u << 11;
    static constexpr float kAppOpenDelay = 3.f;

    static Handle<VideoAdsHandler> Instance;

    std::string _androidGameId = "5112345";
    std::string _iOSGameId = "5112344";
    std::string _gameId;
    bool _testMode = true;
    std::string Rewarded_ID = "Rewarded_Android";
    std::string Interstitial_ID = "Interstitial_Android";
    Handle<Text> _rewardedReadyStatus;

    void InitializeAds();
    void LoadInerstitialAd();
    void LoadRewardedAd();
    void LoadBannerAd() {}
    void Lateee();

    void onInitializationComplete() override;
    void onInitializationFailed(VideoAdNetwork::InitError error, const std::string& message) override;
    void onAdLoaded(const std::string& placement) override;
    void onAdFailedToLoad(const std::string& placement, VideoAdNetwork::LoadError error,
                          const std::string& message) override;
    void onShowFailure(const std::string& placement, VideoAdNetwork::ShowError error,
                       const std::string& message) override;
    void onShowStart(const std::string& placement) override;
    void onShowClick(const std::string& placement) override;
    void onShowComplete(const std::string& placement, VideoAdNetwork::CompletionState state) override;

    bool timeFrozen() const { return freeze_.frozen(); }

    void onCreate() override;
    void onDestroy() override;

    static void reflect(TypeRegistry& r);

  private:
    bool known(const std::string& placement, const char* callback) const;
    void load(const std::string& placement);

    AdTimeFreeze freeze_{kVideoAdHold};
    bool live_ = false;  // the instance, not a copy on its way out
};

}  // namespace bc
