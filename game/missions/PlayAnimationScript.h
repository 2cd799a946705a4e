#pragma once
#include <string>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Animator;
class Collider;
class GameManager;
class GameObject;
class LegacyAnimation;
class TypeRegistry;

// An actor or prop of a cutscene: plays `stateName` each time it is enabled, and offers the animation
// operations scene events call. An escorted actor walking into a conversation zone makes it the level
// manager's `currentAreaOfBreak`, so the zone's talk opens for it.
class PlayAnimationScript : public Behaviour {
    BC_COMPONENT(PlayAnimationScript, Behaviour)
  public:
    Handle<Animator> animator;
    Handle<LegacyAnimation> animation;
    Handle<GameObject> BloodSplash;
    std::string triggerAnimation;
    std::string stateName;
    bool isrigid = false;
    Handle<GameManager> gm;

    void onEnable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void StartCheering();
    void CallIdle();
    void Fall(bool act);
    void CAllAnimation(bool anim);
    void Destroy();
    void Smoking();
    void Stab_Death(float delay);
    Routine deathcall(float delay);

    static void reflect(TypeRegistry& r);

  private:
    void setOwn(const char* parameter, bool value);
    static bool isConversationZone(const GameObject& o);
};

}  // namespace bc
