#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class GameManager;
class GameObject;
class TypeRegistry;

// The scripted explosion scene: a fade to the cutscene camera, the blast (effect, shake, the listed bodies
// thrown, the bomb hidden), fire, then `EndScn`, which gives the mission back. It does not give the player,
// the player camera or the controls back itself: `EndScn` does.
class BombExp : public Behaviour {
    BC_COMPONENT(BombExp, Behaviour)
  public:
    using CustomEvents = EventList;

    Handle<GameManager> gm;
    Handle<GameObject> Firepart;
    Handle<GameObject> Explosion_part;
    Handle<GameObject> Camera_CutScn;
    Handle<GameObject> bomb;
    std::vector<Handle<GameObject>> Objects;
    CustomEvents EndScn;
    bool isCutscn = false;
    bool isFade = false;
    bool isGamemanager = true;

    static constexpr float kPush = 500.f;
    static constexpr float kPushRadius = 30.f;

    void onCreate() override;
    void onStart() override;
    Routine Cut_Scn();

    static void reflect(TypeRegistry& r);

  private:
    void toggleFade();
    void handOverToCutscene();
    void blast();
};

}  // namespace bc
