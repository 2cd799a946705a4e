#pragma once
#include <random>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class GameObject;
class TypeRegistry;

// The pedestrian pool, on the object "PedestrianManager": copies of its pedestrian templates made once,
// handed out at the nodes the player's sight reaches. One random draw per request: a busy or dead
// pedestrian drawn means no pedestrian this time.
class PedestrianManager final : public Behaviour {
    BC_COMPONENT(PedestrianManager, Behaviour)
  public:
    static constexpr float kPlacedSpeed = 0.5f;
    static constexpr float kStoppingDistance = 0.3f;

    std::vector<AssetRef> pedsToPool;  // pedestrian template files
    int noOfPeds = 0;
    std::vector<Handle<GameObject>> pooledObjects;

    void onStart() override;

    GameObject* GetPooledObject();
    // Places a pooled pedestrian at the node, walking toward one of its neighbours.
    void Shoot(GameObject* node);
    void AddExtraPed() {}

    static void reflect(TypeRegistry& r);

  private:
    bool occupied(const GameObject& node) const;

    struct Links {
        std::minstd_rand rng{20270101u};
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }
    };
    Links links_;
};

}  // namespace bc
