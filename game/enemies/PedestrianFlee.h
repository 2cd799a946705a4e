#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Collider;
class GameObject;
class PedestrianBehaviour;
class TypeRegistry;

// A passer-by's sense of danger: once a second it looks round for a fight near it (an enemy hunting in
// its fighting stance, or one shooting) and runs for the node farthest from it, then walks on at its own
// pace. A pedestrian turned hunter (its walker off) no longer flees.
class PedestrianFlee final : public Behaviour {
    BC_COMPONENT(PedestrianFlee, Behaviour)
  public:
    static constexpr float kLookEvery = 1.f;

    float fleeDistance = 12.f;  // metres within which a fight is noticed
    float runSpeed = 3.f;
    float fleeSeconds = 5.f;  // running, counted from the last time the fight was seen
    bool fleeing = false;

    void onEnable() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeRegistry& r);

  private:
    PedestrianBehaviour* walker();
    const GameObject* fightNear();
    void runFrom(const glm::vec3& danger);
    void headAway(const std::vector<GameObject*>& candidates);
    void consider(GameObject* node, const glm::vec3& danger, GameObject*& best, float& bestScore) const;
    void calmDown();

    // Run-time state; a copy starts its own.
    struct State {
        float nextLook = 0.f;
        float fleeLeft = 0.f;
        float walkSpeed = 0.f;
        glm::vec3 danger{0.f};                // where the fight was last seen
        Handle<PedestrianBehaviour> walker;   // its own walker, looked up once: asked every step
        std::vector<GameObject*> candidates;  // nodes weighed for the way out, kept likewise
        std::vector<Collider*> near;          // the last look's colliders, kept to spare an allocation a look
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };
    State state_;
};

}  // namespace bc
