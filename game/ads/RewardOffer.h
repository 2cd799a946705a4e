#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class TypeRegistry;

// A level's offer of a rewarded video for cash: its button ("+50$") shows only while the facade has a
// rewarded video to show; pressing it asks the facade for the video.
class RewardOffer : public Behaviour {
    BC_COMPONENT(RewardOffer, Behaviour)
  public:
    Handle<GameObject> button;

    void WatchRewardedVideo();

    void onStart() override;
    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    void refresh();
};

}  // namespace bc
