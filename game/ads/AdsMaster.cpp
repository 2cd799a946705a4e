#include "game/ads/AdsMaster.h"

#include <spdlog/spdlog.h>

#include "platform/reflect/TypeRegistry.h"

namespace bc {

Handle<AdsMaster> AdsMaster::Instance;

void AdsMaster::reflect(TypeRegistry& r) {
    r.add<AdsMaster>()
        .field<&AdsMaster::hideAllBannerCount>("hideAllBannerCount")
        .field<&AdsMaster::showBannerCount>("showBannerCount")
        .field<&AdsMaster::showBigBannerCount>("showBigBannerCount")
        .field<&AdsMaster::showInterstitiaCount>("showInterstitiaCount")
        .op<&AdsMaster::HideAllBanner>("HideAllBanner")
        .op<&AdsMaster::ShowBanner>("ShowBanner")
        .op<&AdsMaster::ShowBigBanner>("ShowBigBanner")
        .op<&AdsMaster::ShowInterstitia>("ShowInterstitia");
}

void AdsMaster::onEnable() {
    Instance = Handle<AdsMaster>(this);
}

void AdsMaster::onDestroy() {
    if (Instance.get() == this) Instance = {};
}

void AdsMaster::HideAllBanner() {
    ++hideAllBannerCount;
    spdlog::debug("ads: hide all banners");
}

void AdsMaster::ShowBanner() {
    ++showBannerCount;
    spdlog::debug("ads: banner");
}

void AdsMaster::ShowBigBanner() {
    ++showBigBannerCount;
    spdlog::debug("ads: big banner");
}

void AdsMaster::ShowInterstitia() {
    ++showInterstitiaCount;
    spdlog::debug("ads: interstitial");
}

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
