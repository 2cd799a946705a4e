/*
 * Takes ad requests from menus and the HUD and passes them to the AdsWrapper facade. A static call
 * finds the kept instance, whose member of nearly the same name raises its counter, writes a debug
 * line and calls the facade. Scenes can reach the members directly through the operations
 * registered in reflect. The counter goes up before the facade is looked up, so a request made
 * while there is no facade is still counted.
 */
#include "game/ads/AdsMaster.h"

#include <spdlog/spdlog.h>

#include "game/ads/AdsWrapper.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

Handle<AdsMaster> AdsMaster::Instance;

void AdsMaster::reflect(TypeRegistry& r) {
    // Each name must carry the number its enumerator has in the header, for instance Coin2xReward
    // with 2.
    r.enumeration<RewardedVideoType>("AdsMaster.RewardedVideoType",
                                     {{"None", 0}, {"OneEnergy", 1}, {"Coin2xReward", 2}, {"Plus2Gems", 3},
                                      {"Plus100Coins", 4}, {"Plus5Coins", 5}, {"Coins500", 6},
                                      {"RewardedVideo", 7}, {"TryOnce", 8}});
    r.add<AdsMaster>()
        .field<&AdsMaster::NOAdsString>("NOAdsString")
        .field<&AdsMaster::rewardedVideoType>("rewardedVideoType")
        .field<&AdsMaster::hideAllBannerCount>("hideAllBannerCount")
        .field<&AdsMaster::showBannerCount>("showBannerCount")
        .field<&AdsMaster::showBigBannerCount>("showBigBannerCount")
        .field<&AdsMaster::showInterstitiaCount>("showInterstitiaCount")
        .op<&AdsMaster::HideAllBanner>("HideAllBanner")
        .op<&AdsMaster::ShowBanner>("ShowBanner")
        .op<&AdsMaster::ShowBigBanner>("ShowBigBanner")
        .op<&AdsMaster::ShowInterstitia>("ShowInterstitia")
        .op<&AdsMaster::ShowReward>("ShowReward")
        .op<&AdsMaster::GiveReward>("GiveReward");
}

void AdsMaster::onCreate() {
    if (Instance.get()) return;  // a copy from a later load stays in its scene, unused
    Instance = Handle<AdsMaster>(this);
    // The root is kept rather than this object alone, so the component may sit anywhere in its
    // hierarchy.
    world().keepAcrossLoads(gameObject().transform().root().gameObject());
}

void AdsMaster::onDestroy() {
    // A later copy is also destroyed with its scene; without this test it would clear the handle
    // to the kept instance.
    if (Instance.get() == this) Instance = {};
}

// Hides both kinds at once. The facade's own HideAllBanner would put off the big one by
// kHideBigDelay.
void AdsMaster::HideAllBanner() {
    ++hideAllBannerCount;
    spdlog::debug("ads: hide all banners");
    if (AdsWrapper* facade = AdsWrapper::Instance()) facade->HideBanner();
    if (AdsWrapper* facade = AdsWrapper::Instance()) facade->HideBigBanner();
}

void AdsMaster::ShowBanner() {
    ++showBannerCount;
    spdlog::debug("ads: banner");
    if (AdsWrapper* facade = AdsWrapper::Instance()) facade->ShowBigBanner(AdSize::banner(), AdPosition::Top);
}

void AdsMaster::ShowBigBanner() {
    ++showBigBannerCount;
    spdlog::debug("ads: big banner");
    if (AdsWrapper* facade = AdsWrapper::Instance())
        facade->ShowBigBanner(AdSize::mediumRectangle(), AdPosition::TopRight);
}

void AdsMaster::ShowInterstitia() {
    ++showInterstitiaCount;
    spdlog::debug("ads: interstitial");
    if (AdsWrapper* facade = AdsWrapper::Instance()) facade->ShowInterstitial();
}

// The static forms differ from the members only in the case of the first letter: hideAllBanner
// needs no object and does nothing without an instance, while HideAllBanner does the work.
void AdsMaster::hideAllBanner() {
    if (auto* a = Instance.get()) a->HideAllBanner();
}

void AdsMaster::showBanner() {
    if (auto* a = Instance.get()) a->ShowBanner();
}

void AdsMaster::showBigBanner() {
    if (auto* a = Instance.get()) a->ShowBigBanner();
}

void AdsMaster::showInterstitia() {
    if (auto* a = Instance.get()) a->ShowInterstitia();
}

}  // namespace bc
