#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class GameObject;
class TypeRegistry;

// The conveyor of pooled objects: copies of its templates made once, which PooledTrack moves along their
// lanes and hands back here to re-enter at the start when they pass the end.
class TrafficPool final : public Behaviour {
    BC_COMPONENT(TrafficPool, Behaviour)
  public:
    static Handle<TrafficPool> SharedInstance;  // the scene's pool, set when it is created

    std::vector<Handle<GameObject>> pooledObjects;
    std::vector<AssetRef> objectsToPool;  // template files, copied in turn
    int amountToPool = 0;
    Handle<GameObject> poolStartPos;  // its height is where recycled objects re-enter
    int temp = 0;                     // the next template to copy

    void onCreate() override;
    void onStart() override;

    // The first pooled object, in list order, that is not active; none when all are.
    GameObject* GetPooledObject() const;
    // One object re-enters at the start of a lane, `moveDelta` along it.
    void Shoot(float moveDelta, float lanePosition);
    // Sets six objects out along the conveyor; a scene binding calls it.
    void InitialTracks();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
