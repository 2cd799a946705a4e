#pragma once
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class TypeRegistry;

// Pays the reward of a watched rewarded video in a level. A button records the kind asked for; the grant
// routine pays it once a watched video has set `isAdAvailable`. Only money pays: 50 cash through the level
// manager's "AddCash", reached by name on the object "GameManager" (the ads stand below the level core).
class RewardedAdManager : public Behaviour {
    BC_COMPONENT(RewardedAdManager, Behaviour)
  public:
    enum class RewardType : int { none = 0, isMoney = 1, isItem = 2, IsLevelUnlocked = 3 };
    static constexpr float kMoney = 50.f;
    static constexpr float kGrantWait = 1.f;

    // A watched video waiting to be paid out; shared by every manager of the run.
    static bool isAdAvailable;

    RewardType rewardType = RewardType::none;
    Handle<GameObject> gm;  // the level manager's object, found at creation

    void ShowRewardedAd(int type);
    Routine GiveReward();

    void onCreate() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
