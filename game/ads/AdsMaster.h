#pragma once
#include <string>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// The entry the menus and the HUD ask for ads: four calls, each forwarded to the facade when it exists.
// The first one made is `Instance` and is kept across scene loads; later copies stay in their scenes,
// unused. Each entry counts the requests it took (the HUD's and the menu's tests read them).
class AdsMaster : public Behaviour {
    BC_COMPONENT(AdsMaster, Behaviour)
  public:
    enum class RewardedVideoType : int {
        None = 0, OneEnergy = 1, Coin2xReward = 2, Plus2Gems = 3, Plus100Coins = 4, Plus5Coins = 5, Coins500 = 6,
        RewardedVideo = 7, TryOnce = 8
    };

    static Handle<AdsMaster> Instance;

    std::string NOAdsString;
    RewardedVideoType rewardedVideoType = RewardedVideoType::None;

    void HideAllBanner();
    void ShowBanner();
    void ShowBigBanner();
    void ShowInterstitia();
    void ShowReward() {}
    void GiveReward() {}

    int hideAllBannerCount = 0;
    int showBannerCount = 0;
    int showBigBannerCount = 0;
    int showInterstitiaCount = 0;

    // Calls on the single instance; nothing when there is none.
    static void hideAllBanner();
    static void showBanner();
    static void showBigBanner();
    static void showInterstitia();

    void onCreate() override;
    void onDestroy() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
