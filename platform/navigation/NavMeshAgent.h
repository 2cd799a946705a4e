#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;

// A walker on the navigation mesh. While enabled it is one of the crowd of its world's NavigationService:
// it steers along its path, avoids the other agents, and (with updatePosition / updateRotation) moves and
// turns its object once per frame, after the per-frame calls, by game time. Switched off it leaves the
// crowd and stays where it is. Moving its object by hand while it is on puts the agent there.
//
// With no navigation service, or no mesh under it, every operation does nothing and reads as idle.
class NavMeshAgent final : public Behaviour {
    BC_COMPONENT(NavMeshAgent, Behaviour)
  public:
    // ---- designer values (read by the crowd every frame, so changes take effect at once) ----
    float speed = 3.5f;            // m/s at most
    float angularSpeed = 120.f;    // degrees per second of turning toward its heading
    float acceleration = 8.f;      // m/s²: how fast it speeds up, and brakes toward its stopping point
    float stoppingDistance = 0.f;  // it stands still once its remaining path is this short
    float radius = 0.4f;           // up to 1 m; the mesh keeps walkers its own build radius off the walls
    float height = 1.8f;
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;  // brakes and stands, keeping its path

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);  // the designer values; the copy has no path

    // Heads for the point of the mesh nearest to `target`; when that point cannot be reached, for the
    // reachable point nearest to it. False (nothing changes) when the agent is not on a mesh.
    bool setDestination(const glm::vec3& target);
    // Where it is heading (on the mesh); where it last headed after resetPath.
    const glm::vec3& destination() const { return destination_; }
    // Along the remaining path: 0 before any destination and after resetPath; while the path is being
    // searched, the straight distance to the destination.
    float remainingDistance() const;
    const glm::vec3& velocity() const { return velocity_; }
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const;
    void resetPath();
    // Puts the agent at the mesh point nearest to `position` at once, its path kept; false when there is
    // no mesh near it.
    bool warp(const glm::vec3& position);

    // For event lists.
    void ResetPath() { resetPath(); }
    void SetDestinationTo(GameObject* target);
    void SetSpeed(float s) { speed = s; }
    void SetStoppingDistance(float d) { stoppingDistance = d; }
    void SetStopped(bool stopped) { isStopped = stopped; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class AgentCrowd;
    int slot_ = -1;  // in the crowd of the service that took it in
    glm::vec3 destination_{0.f};
    glm::vec3 velocity_{0.f};
};

}  // namespace bc
