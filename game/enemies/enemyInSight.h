#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class GameObject;
class PlayerView;
struct Operation;
class TypeRegistry;

// The player's sight volume, a large trigger carried by the player: it wakes dormant enemies that come
// into it and puts them back to sleep when they leave, keeps the player's aim list (enemies and training
// targets in range), and asks the pedestrian pool for a pedestrian at each pedestrian node in range.
class enemyInSight final : public Behaviour {
    BC_COMPONENT(enemyInSight, Behaviour)
  public:
    Handle<PlayerView> playerscript;
    Handle<Behaviour> pm;  // the pedestrian pool: the component on "PedestrianManager" that can Shoot

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeRegistry& r);

  private:
    void enemyEntered(GameObject& o);
    void enemyLeft(GameObject& o);
    void targetEntered(GameObject& o);
    void pedestrianLeft(GameObject& o);
    bool listed(const GameObject& o) const;
    void unlist(const GameObject& o);
    void findTags();

    // Looked up once per component (a copy finds its own). The patrols, the walkers and the pool belong to
    // later parts of the game, and the training targets to another part: all are known here by name.
    struct Links {
        const Operation* shoot = nullptr;  // pm's "Shoot" operation
        int enemy = -1, target = -1, pedestrian = -1, node = -1;
        bool tagged = false;
        ComponentProbe pool{ComponentProbe::operation("Shoot", ArgKind::Object)};
        ComponentProbe patrol{"RunCirclesNavMesh", {}};
        ComponentProbe walker{
            "PedestrianBehaviour",
            {ComponentProbe::field("ParentNode"), ComponentProbe::field("currentTargetNode")}};
        ComponentProbe trainingTarget{ComponentProbe::field("hitobj", FieldKind::Bool)};
    };
    FreshOnCopy<Links> links_;
};

}  // namespace bc
