#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// The level's entry to the ad facade: the HUD and the menu ask it for banners and interstitials. One
// instance per scene (`Instance`, the last one enabled). Until the facade exists its requests are only
// counted and logged at debug level, so that the flow around them can be seen and tested.
class AdsMaster : public Behaviour {
    BC_COMPONENT(AdsMaster, Behaviour)
  public:
    static Handle<AdsMaster> Instance;

    void HideAllBanner();
    void ShowBanner();
    void ShowBigBanner();
    void ShowInterstitia();

    // How many of each request this entry has taken (the facade will act on them).
    int hideAllBannerCount = 0;
    int showBannerCount = 0;
    int showBigBannerCount = 0;
    int showInterstitiaCount = 0;

    // Calls on the single instance; nothing when there is none.
    static void hideAllBanner();
    static void showBanner();
    static void showBigBanner();
    static void showInterstitia();

    void onEnable() override;
    void onDestroy() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
