#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class CharacterDriver;
class GameObject;
class NavMeshAgent;
class TypeRegistry;

// A patrol: walks its waypoints in a loop, or once (then stays at the last, or leaves for the stop
// waypoint when told to). Each arrival is handled once; the next one counts 2 s later at the earliest.
class RunCirclesNavMesh final : public Behaviour {
    BC_COMPONENT(RunCirclesNavMesh, Behaviour)
  public:
    static constexpr float kRearmSeconds = 2.f;
    static constexpr float kStoppingDistance = 1.f;

    float speed = 0.f;
    bool repeatWaypoints = true;
    bool allowStop = false;
    std::vector<Handle<GameObject>> waypoint;
    int currentWaypoint = 0;
    int stopWaypoint = 0;
    bool triggerHit = false;
    Handle<NavMeshAgent> nma;
    Handle<CharacterDriver> aicc;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onPhysicsStep() override;

    void isStop(bool no) { allowStop = no; }
    void SetStopPoint(int no) { stopWaypoint = no; }
    Routine ResetTriggerHit();

    static void reflect(TypeRegistry& r);

  private:
    void restart();
    bool arrived() const;
    void arrive();
    void head(int index);
};

}  // namespace bc
