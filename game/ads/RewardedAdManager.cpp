/*
 * Holds the kind of reward a level's button asked for and pays it after a watched video.
 * ShowRewardedAd shows no ad: it only records the kind. AdsWrapper later sets isAdAvailable and
 * starts GiveReward, which needs both to pay.
 */
#include "game/ads/RewardedAdManager.h"

#include <spdlog/spdlog.h>

#include "platform/scene/ComponentProbe.h"
#include "platform/scene/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/World.h"

namespace bc {

bool RewardedAdManager::isAdAvailable = false;

void RewardedAdManager::reflect(TypeRegistry& r) {
    r.enumeration<RewardType>("RewardedAdManager.RewardType",
                              {{"none", 0}, {"isMoney", 1}, {"isItem", 2}, {"IsLevelUnlocked", 3}});
    r.add<RewardedAdManager>()
        .field<&RewardedAdManager::rewardType>("rewardType")
        .op<&RewardedAdManager::ShowRewardedAd>("ShowRewardedAd")
        .op<&RewardedAdManager::GiveReward>("GiveReward");
}

void RewardedAdManager::onCreate() { gm = Handle<GameObject>(world().find("GameManager")); }

void RewardedAdManager::ShowRewardedAd(int type) {
    // Checked before the cast so that rewardType always holds a named kind: 4 is refused and the
    // earlier choice stays.
    if (type < 0 || type > 3) {
        spdlog::warn("RewardedAdManager: reward kind {} unknown (0 to 3); kept {}", type, static_cast<int>(rewardType));
        return;
    }
    rewardType = static_cast<RewardType>(type);
}

// After ShowRewardedAd(1) and a finished video, this waits kGrantWait (1 s), calls AddCash with 50
// and resets both the kind and the flag, so a second start pays nothing.
Routine RewardedAdManager::GiveReward() {
    co_await wait::seconds(kGrantWait);
    // Read after the wait, so a kind chosen during that second still counts. For a kind other than
    // isMoney the routine ends here and the flag stays set.
    if (!isAdAvailable || rewardType != RewardType::isMoney) co_return;
    static ComponentProbe cash("GameManager", {ComponentProbe::operation("AddCash", ArgKind::Float)});
    if (const GameObject* manager = gm.get())
        if (const ComponentProbe::Match m = cash.find(*manager)) m.call(0, Argument::of(kMoney));
    spdlog::info("rewarded video paid: {}$", kMoney);
    rewardType = RewardType::none;
    isAdAvailable = false;
}

}  // namespace bc
