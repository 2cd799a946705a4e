/*
 * Keeps a button's visibility in step with whether the facade has a rewarded video, checking at
 * start and on every update, and passes a press on to the facade. Without a facade the button is
 * hidden.
 */
#include "game/ads/RewardOffer.h"

#include "game/ads/AdsWrapper.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void RewardOffer::reflect(TypeRegistry& r) {
    r.add<RewardOffer>()
        .field<&RewardOffer::button>("button")
        .expected()
        .op<&RewardOffer::WatchRewardedVideo>("WatchRewardedVideo");
}

void RewardOffer::onStart() { refresh(); }
void RewardOffer::onUpdate() { refresh(); }

void RewardOffer::refresh() {
    GameObject* b = button.get();
    if (!b) return;
    AdsWrapper* facade = AdsWrapper::Instance();
    const bool available = facade && facade->rewardedVideoAvailable();
    // Calls setActive only on a change, as this runs on every update.
    if (b->activeSelf() != available) b->setActive(available);
}

void RewardOffer::WatchRewardedVideo() {
    if (AdsWrapper* facade = AdsWrapper::Instance()) facade->ShowRewardedAd();
}

}  // namespace bc
