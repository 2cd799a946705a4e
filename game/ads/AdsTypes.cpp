/*
 * Runs the static reflect of each component in the ads folder against one registry. AdTimeFreeze
 * and VantraAdsManager are plain classes without a reflect, so they do not appear; a new component
 * needs its line here.
 */
#include "game/ads/AdsTypes.h"

#include "game/ads/AdsMaster.h"
#include "game/ads/AdsWrapper.h"
#include "game/ads/AnalyticsCustomCallings.h"
#include "game/ads/RewardOffer.h"
#include "game/ads/RewardedAdManager.h"
#include "game/ads/VideoAdsHandler.h"

namespace bc {

void registerAdsTypes(TypeRegistry& registry) {
    AdsMaster::reflect(registry);
    AdsWrapper::reflect(registry);
    VideoAdsHandler::reflect(registry);
    RewardedAdManager::reflect(registry);
    RewardOffer::reflect(registry);
    AnalyticsCustomCallings::reflect(registry);
}

}  // namespace bc
