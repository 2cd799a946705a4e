#pragma once
#include <cstdint>
#include <random>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class CharacterDriver;
class GameObject;
class NavMeshAgent;
class TypeRegistry;

// A pooled pedestrian's walk: from the node it was placed at to a neighbour, and on from every node it
// touches to one of that node's neighbours, at random. A node with no neighbours leaves it standing.
class PedestrianBehaviour final : public Behaviour {
    BC_COMPONENT(PedestrianBehaviour, Behaviour)
  public:
    static constexpr float kStoppingDistance = 0.3f;

    Handle<GameObject> ParentNode;
    Handle<GameObject> currentTargetNode;
    float speed = 0.5f;  // walking speed on the first activation
    Handle<NavMeshAgent> nma;
    Handle<CharacterDriver> aicc;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    void Select_Target_Node();
    // Pooled copies share a name, so the pool gives each its own draw of the dice.
    void reseed(std::uint32_t seed);

    static void reflect(TypeRegistry& r);

  private:
    // A random neighbour of `node`; none when it lists none.
    GameObject* neighbourOf(const GameObject* node);

    // Drawn once per pedestrian from its name (a copy seeds its own).
    struct Links {
        std::minstd_rand rng;
        bool seeded = false;
        int nodeTag = -1;
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }
    };
    Links links_;
};

}  // namespace bc
