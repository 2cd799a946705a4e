#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include <DetourCrowd.h>

#include "platform/navigation/RecastPtr.h"

namespace bc {

class NavMesh;
class NavMeshAgent;

// The enabled agents of one world on one Detour crowd: placement, destinations, stopping, and the
// per-frame step that moves them and writes their transforms. Capacity starts small and doubles when the
// crowd is full (the crowd is rebuilt and every agent asks for its path again), so a level never runs out
// of agents and a small one pays for few. Agents join on enable and leave on disable.
//
// Agents wait their turn: one that presses on toward its goal while the neighbours in its way stand (a
// queue behind those who arrived, a crowd round one goal) stops for a moment instead of shoving, then
// tries again. A crowd round one goal settles into rings in place of a heaving pile; the waiting cost
// nothing to steer.
class AgentCrowd {
  public:
    static constexpr int kInitialCapacity = 32;

    AgentCrowd();
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    // Moves every agent onto `mesh` (null: none, and agents stand still) from where its object stands.
    void setMesh(NavMesh* mesh);

    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);

    // The nearest point of the mesh to `target` (searched near it first, then wider); false when the
    // agent stands on no mesh or nothing is found even in the wide search.
    bool setDestination(NavMeshAgent& agent, const glm::vec3& target);
    void resetPath(NavMeshAgent& agent);
    bool warp(NavMeshAgent& agent, const glm::vec3& position);
    float remainingDistance(const NavMeshAgent& agent);
    bool hasPath(const NavMeshAgent& agent) const;
    bool pathPending(const NavMeshAgent& agent) const;
    bool isOnMesh(const NavMeshAgent& agent) const;

    // One frame of `dt` game seconds: moves taken up from the transforms; the crowd's step (steering,
    // avoidance) once its step time has gathered; then one transform write per agent, along the velocity
    // of the last step in the frames between.
    void update(float dt);
    // How often the crowd steps, at most, in game time (0: every frame). Frames in between cost an agent
    // one transform write. Starts at kStepRate.
    static constexpr float kStepRate = 30.f;
    void setStepRate(float hz);

    int capacity() const { return capacity_; }
    std::size_t agentCount() const { return live_; }

  private:
    // Waiting one's turn in a crowd (see steer).
    struct Turn {
        float closest = -1.f;  // the least way left it has had lately; -1: not watched
        float blocked = 0.f;   // seconds since it last came nearer
        float waiting = 0.f;   // seconds left standing aside before it tries again
        int waits = 0;         // waits in a row without getting further
    };
    struct Slot {
        NavMeshAgent* agent = nullptr;  // cleared by remove(), which every agent calls on disable
        int index = -1;                 // in the Detour crowd; -1 while not on the mesh
        glm::vec3 written{0.f};         // the position last written to (or read from) the transform
        glm::vec3 destination{0.f};     // on the mesh
        dtPolyRef destinationRef = 0;
        bool hasDestination = false;
        bool remainingKnown = false;
        float remaining = 0.f;
        Turn turn;
    };

    Slot* slotOf(const NavMeshAgent& agent);
    const Slot* slotOf(const NavMeshAgent& agent) const;
    const dtCrowdAgent* crowdAgent(const Slot& s) const;
    dtCrowdAgentParams paramsOf(const NavMeshAgent& agent) const;
    bool project(const glm::vec3& p, const glm::vec3& extents, dtPolyRef& ref, glm::vec3& out) const;
    void rebuild(int capacity, bool fromTransforms);
    bool place(Slot& s, const glm::vec3& position);
    void unplace(Slot& s);
    void requestMove(Slot& s);
    void steer(Slot& s, dtCrowdAgent& ag, float dt) const;
    // Whether an agent with `left` of its way to go (-1: further than its next corners) stands aside
    // this step.
    static bool waitsItsTurn(Turn& t, float left, float within, bool crowded, int stagger, float dt);
    bool takeUpMoves();  // true while a path search waits in the crowd's queue
    void writeBack(Slot& s, float dt, bool coast);
    float pathLength(const Slot& s, const dtCrowdAgent& ag);

    NavMesh* mesh_ = nullptr;
    recast::CrowdPtr crowd_;
    int capacity_ = kInitialCapacity;
    std::vector<Slot> slots_;
    std::vector<int> free_;
    std::size_t live_ = 0;
    std::vector<float> straight_;  // corners of one remaining-distance query
    float stepEvery_ = 1.f / kStepRate;
    float sinceStep_ = 1.f / kStepRate;  // game time gathered toward the next step; the first frame steps
};

}  // namespace bc
