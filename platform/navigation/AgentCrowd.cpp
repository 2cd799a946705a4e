#include "platform/navigation/AgentCrowd.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <DetourCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Transform.h"

namespace bc {

namespace {

constexpr float kMaxAgentRadius = 1.f;             // sizes the crowd's neighbour grid
constexpr glm::vec3 kPlaceExtents{2.f, 2.f, 2.f};  // an agent stands at most this far off the mesh
constexpr float kMovedBy = 1e-3f;   // a transform further than this from where we left it was moved by hand
constexpr float kTeleportBy = 1.f;  // ... and further than this it was put somewhere else, not nudged
constexpr float kTurnSpeed = 0.1f;  // slower than this an agent keeps its heading (no spinning on the spot)
constexpr float kBrakeTo = 0.9f;    // brake toward 90% of the stopping distance, so it stops inside it
constexpr int kMaxCorners = 512;
// A step due within this many seconds is taken now: two 60 Hz frames sum to a 30 Hz step, give or take
// the rounding.
constexpr float kStepSlack = 1e-5f;
// Waiting one's turn: within this much of its stopping distance along its path, with neighbours about,
// getting no more than this much further along for this long, and it stands still for a while (a little
// longer for every other agent, so that a queue does not start off again all at once).
constexpr float kCrowdedWithin = 20.f;
constexpr float kProgress = 0.25f;
constexpr float kBlockedFor = 0.5f;
constexpr float kWaitFor = 2.f;
constexpr float kWaitStagger = 0.25f;
constexpr float kNewGoalBy = 1.f;  // a destination moved further than this ends the wait

glm::vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}

bool pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The library's "medium" avoidance: 5 directions, 2 rings, 2 refinements (22 samples an agent a step;
// "good", at 45, cost twice as much in a crowd and did not steer visibly better).
void configureAvoidance(dtCrowd& crowd) {
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &p);
}

}  // namespace

AgentCrowd::AgentCrowd() : straight_(kMaxCorners * 3) {}

AgentCrowd::~AgentCrowd() {
    for (Slot& s : slots_)
        if (s.agent) s.agent->slot_ = -1;
}

AgentCrowd::Slot* AgentCrowd::slotOf(const NavMeshAgent& agent) {
    const int i = agent.slot_;
    if (i < 0 || i >= static_cast<int>(slots_.size())) return nullptr;
    Slot& s = slots_[static_cast<std::size_t>(i)];
    return s.agent == &agent ? &s : nullptr;
}

const AgentCrowd::Slot* AgentCrowd::slotOf(const NavMeshAgent& agent) const {
    return const_cast<AgentCrowd*>(this)->slotOf(agent);
}

const dtCrowdAgent* AgentCrowd::crowdAgent(const Slot& s) const {
    return crowd_ && s.index >= 0 ? crowd_->getAgent(s.index) : nullptr;
}

dtCrowdAgentParams AgentCrowd::paramsOf(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.f);
    p.maxSpeed = a.isStopped ? 0.f : std::max(a.speed, 0.f);
    // Neighbours and walls within 8 radii (3.2 m for a person): in a dense crowd the library's usual 12
    // had each agent gather and sort through three times as many neighbours for the same nearest six.
    p.collisionQueryRange = p.radius * 8.f;
    p.pathOptimizationRange = p.radius * 30.f;
    // No separation: it keeps agents that share a goal from ever reaching it; avoidance and the crowd's
    // collision pass keep them apart well enough.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    return p;
}

bool AgentCrowd::project(const glm::vec3& p, const glm::vec3& extents, dtPolyRef& ref, glm::vec3& out) const {
    ref = 0;
    return mesh_ && mesh_->nearestPoly(p, extents, ref, out);
}

void AgentCrowd::setMesh(NavMesh* mesh) {
    mesh_ = mesh;
    rebuild(capacity_, true);
}

void AgentCrowd::rebuild(int capacity, bool fromTransforms) {
    // Where everyone stands, read before the old crowd goes.
    struct Placed {
        glm::vec3 position;
        glm::vec3 velocity;
    };
    std::vector<Placed> at(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.agent) continue;
        const dtCrowdAgent* ag = crowdAgent(s);
        if (!fromTransforms && ag)
            at[i] = {toVec(ag->npos), toVec(ag->vel)};
        else
            at[i] = {s.agent->transform().position(), glm::vec3(0.f)};
        s.index = -1;
    }
    crowd_.reset();
    capacity_ = capacity;
    if (mesh_) {
        crowd_.reset(dtAllocCrowd());
        if (!crowd_ || !crowd_->init(capacity_, kMaxAgentRadius, &mesh_->detour())) {
            crowd_.reset();
            return;
        }
        configureAvoidance(*crowd_);
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.agent) continue;
        s.remainingKnown = false;
        if (!place(s, at[i].position)) continue;
        dtVcopy(crowd_->getEditableAgent(s.index)->vel, &at[i].velocity.x);
        // A new mesh has new polygons: the destination is found on it again.
        if (s.hasDestination && fromTransforms)
            s.hasDestination = project(s.destination, NavMesh::kWideExtents, s.destinationRef, s.destination);
        if (s.hasDestination) requestMove(s);
    }
}

bool AgentCrowd::place(Slot& s, const glm::vec3& position) {
    s.written = s.agent->transform().position();
    s.index = -1;
    if (!crowd_) return false;
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!project(position, kPlaceExtents, ref, onMesh)) return false;
    const dtCrowdAgentParams params = paramsOf(*s.agent);
    s.index = crowd_->addAgent(&onMesh.x, &params);
    if (s.index < 0) {
        // Full: twice the room, everyone else re-placed where they stood, then this one.
        NavMeshAgent* const self = std::exchange(s.agent, nullptr);
        rebuild(capacity_ * 2, false);
        s.agent = self;
        s.index = crowd_ ? crowd_->addAgent(&onMesh.x, &params) : -1;
    }
    return s.index >= 0;
}

void AgentCrowd::unplace(Slot& s) {
    if (crowd_ && s.index >= 0) crowd_->removeAgent(s.index);
    s.index = -1;
}

void AgentCrowd::requestMove(Slot& s) {
    s.remainingKnown = false;
    if (crowd_ && s.index >= 0 && s.destinationRef)
        crowd_->requestMoveTarget(s.index, s.destinationRef, &s.destination.x);
}

void AgentCrowd::add(NavMeshAgent& agent) {
    if (slotOf(agent)) return;
    int i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    agent.slot_ = i;
    agent.velocity_ = glm::vec3(0.f);
    Slot& s = slots_[static_cast<std::size_t>(i)];
    s = Slot{};
    s.agent = &agent;
    ++live_;
    place(s, agent.transform().position());
}

void AgentCrowd::remove(NavMeshAgent& agent) {
    Slot* s = slotOf(agent);
    if (!s) return;
    unplace(*s);
    *s = Slot{};
    free_.push_back(agent.slot_);
    agent.slot_ = -1;
    agent.velocity_ = glm::vec3(0.f);
    --live_;
}

bool AgentCrowd::setDestination(NavMeshAgent& agent, const glm::vec3& target) {
    Slot* s = slotOf(agent);
    if (!s || s->index < 0) return false;
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!project(target, NavMesh::kDefaultExtents, ref, onMesh) &&
        !project(target, NavMesh::kWideExtents, ref, onMesh))
        return false;
    // A goal on a part of the mesh it cannot walk to (a roof, a closed room): the nearest point it can.
    const dtPolyRef here = crowd_->getAgent(s->index)->corridor.getFirstPoly();
    if (mesh_->islandOf(ref) != mesh_->islandOf(here)) mesh_->nearestReachable(here, target, ref, onMesh);
    if (!s->hasDestination || glm::distance(onMesh, s->destination) > kNewGoalBy) {
        s->turn = Turn{};
    }
    s->destination = onMesh;
    s->destinationRef = ref;
    s->hasDestination = true;
    agent.destination_ = s->destination;
    requestMove(*s);
    return true;
}

void AgentCrowd::resetPath(NavMeshAgent& agent) {
    Slot* s = slotOf(agent);
    if (!s) return;
    s->hasDestination = false;
    s->remainingKnown = false;
    if (crowd_ && s->index >= 0) crowd_->resetMoveTarget(s->index);
}

bool AgentCrowd::warp(NavMeshAgent& agent, const glm::vec3& position) {
    Slot* s = slotOf(agent);
    if (!s || !crowd_) return false;
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!project(position, kPlaceExtents, ref, onMesh)) return false;
    unplace(*s);
    if (agent.updatePosition) agent.transform().setPosition(onMesh);
    if (!place(*s, onMesh)) return false;
    agent.velocity_ = glm::vec3(0.f);
    if (s->hasDestination) requestMove(*s);
    return true;
}

float AgentCrowd::remainingDistance(const NavMeshAgent& agent) {
    Slot* s = slotOf(agent);
    if (!s || !s->hasDestination) return 0.f;
    const dtCrowdAgent* ag = crowdAgent(*s);
    if (!ag) return 0.f;
    // A fresh destination has no path yet: the straight line is the best guess. A replan keeps the
    // corridor it follows meanwhile, so it keeps measuring that.
    if (pending(ag->targetState) && !ag->targetReplan) return glm::distance(toVec(ag->npos), s->destination);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID && !pending(ag->targetState)) return 0.f;
    if (!s->remainingKnown) {
        s->remaining = pathLength(*s, *ag);
        s->remainingKnown = true;
    }
    return s->remaining;
}

float AgentCrowd::pathLength(const Slot& s, const dtCrowdAgent& ag) {
    const dtPathCorridor& c = ag.corridor;
    int count = 0;
    if (c.getPathCount() == 0 ||
        dtStatusFailed(mesh_->query().findStraightPath(ag.npos, c.getTarget(), c.getPath(), c.getPathCount(),
                                                       straight_.data(), nullptr, nullptr, &count,
                                                       kMaxCorners)) ||
        count == 0)
        return glm::distance(toVec(ag.npos), s.destination);
    float length = 0.f;
    glm::vec3 from = toVec(ag.npos);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 to = toVec(&straight_[static_cast<std::size_t>(i) * 3]);
        length += glm::distance(from, to);
        from = to;
    }
    return length;
}

bool AgentCrowd::hasPath(const NavMeshAgent& agent) const {
    const Slot* s = slotOf(agent);
    const dtCrowdAgent* ag = s && s->hasDestination ? crowdAgent(*s) : nullptr;
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool AgentCrowd::pathPending(const NavMeshAgent& agent) const {
    const Slot* s = slotOf(agent);
    const dtCrowdAgent* ag = s && s->hasDestination ? crowdAgent(*s) : nullptr;
    return ag && pending(ag->targetState);
}

bool AgentCrowd::isOnMesh(const NavMeshAgent& agent) const {
    const Slot* s = slotOf(agent);
    return s && crowdAgent(*s);
}

void AgentCrowd::steer(Slot& s, dtCrowdAgent& ag, float dt) const {
    const NavMeshAgent& a = *s.agent;
    ag.params = paramsOf(a);
    float cap = ag.params.maxSpeed;
    // Near the end of the path: brake so as to stand still inside the stopping distance.
    float left = -1.f;  // the way left along the path, when its end is among the next corners
    if (s.hasDestination && ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.ncorners > 0 &&
        (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        left = dtVdist(ag.npos, ag.cornerVerts);
        for (int i = 1; i < ag.ncorners; ++i)
            left += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
        const float stop = std::max(a.stoppingDistance, 0.f);
        if (left <= stop)
            cap = 0.f;
        else
            cap = std::min(cap, std::sqrt(2.f * ag.params.maxAcceleration * (left - stop * kBrakeTo)));
    }
    // Waiting its turn, or about to; an agent that stands anyway is not watched.
    if (cap > 0.f || s.turn.waiting > 0.f) {
        if (waitsItsTurn(s.turn, left, a.stoppingDistance + kCrowdedWithin, ag.nneis > 0, s.index % 4, dt))
            cap = 0.f;
    } else {
        s.turn = Turn{};
    }
    ag.params.maxSpeed = cap;
    // Standing still and meant to: nothing to steer round and no path to shorten, so the crowd spends
    // nothing on it but its corners and the collision pass that keeps others out of it.
    if (cap == 0.f && dtVlenSqr(ag.vel) < kTurnSpeed * kTurnSpeed * 0.01f) ag.params.updateFlags = 0;
    // Alone (nobody within its query range at the last step): nobody to avoid; the walls are its path's.
    else if (ag.nneis == 0)
        ag.params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
}

// Near the end of its way, among others, and getting no further: it stands aside for a while.
bool AgentCrowd::waitsItsTurn(Turn& t, float left, float within, bool crowded, int stagger, float dt) {
    if (t.waiting > 0.f) {
        t.waiting = std::max(t.waiting - dt, 0.f);
        return true;
    }
    if (!crowded || left < 0.f || left > within) {
        t = Turn{};
        return false;
    }
    const bool further = t.closest >= 0.f && left < t.closest - kProgress;
    if (t.closest < 0.f || further) {
        t.closest = left;
        t.blocked = 0.f;
        if (further) t.waits = 0;
        return false;
    }
    if ((t.blocked += dt) < kBlockedFor) return false;
    // Each wait in a row without getting further is twice as long, up to four times; watched afresh
    // once it tries again.
    t.waiting =
        kWaitFor * static_cast<float>(1 << std::min(t.waits, 2)) + kWaitStagger * static_cast<float>(stagger);
    t.closest = -1.f;
    t.blocked = 0.f;
    ++t.waits;
    return true;
}

void AgentCrowd::writeBack(Slot& s, float dt, bool coast) {
    NavMeshAgent& a = *s.agent;
    s.remainingKnown = false;
    const dtCrowdAgent* ag = crowdAgent(s);
    if (!ag) {
        a.velocity_ = glm::vec3(0.f);
        return;
    }
    a.velocity_ = toVec(ag->vel);
    if (!a.updatePosition && !a.updateRotation) return;
    Transform& t = a.transform();
    const glm::vec3 position = coast ? s.written + a.velocity_ * dt : toVec(ag->npos);
    const bool move = a.updatePosition && position != s.written;
    glm::quat rotation(1.f, 0.f, 0.f, 0.f);
    bool turn = false;
    const glm::vec2 flat(ag->vel[0], ag->vel[2]);
    if (a.updateRotation && glm::dot(flat, flat) > kTurnSpeed * kTurnSpeed) {
        const glm::vec3 f = t.forward();
        const float have = std::atan2(f.x, f.z);
        float delta = std::remainder(std::atan2(flat.x, flat.y) - have, 2.f * glm::pi<float>());
        const float step = glm::radians(std::max(a.angularSpeed, 0.f)) * dt;
        delta = std::clamp(delta, -step, step);
        turn = delta != 0.f;
        rotation = glm::angleAxis(have + delta, glm::vec3(0.f, 1.f, 0.f));
    }
    if (move && turn)
        t.setPositionAndRotation(position, rotation);
    else if (move)
        t.setPosition(position);
    else if (turn)
        t.setRotation(rotation);
    if (a.updatePosition) s.written = position;
}

void AgentCrowd::setStepRate(float hz) {
    stepEvery_ = hz > 0.f ? 1.f / hz : 0.f;
    sinceStep_ = stepEvery_;
}

bool AgentCrowd::takeUpMoves() {
    bool searching = false;
    for (Slot& s : slots_) {
        if (!s.agent) continue;
        if (const dtCrowdAgent* ag = crowdAgent(s))
            searching = searching || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                        ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
        if (!s.agent->updatePosition) continue;
        const glm::vec3 p = s.agent->transform().position();
        const glm::vec3 moved = p - s.written;
        const float d2 = glm::dot(moved, moved);
        if (d2 <= kMovedBy * kMovedBy) continue;
        dtCrowdAgent* ag = s.index >= 0 ? crowd_->getEditableAgent(s.index) : nullptr;
        if (ag && d2 < kTeleportBy * kTeleportBy) {
            // Nudged (a push, a step of root motion): slide along the mesh, path kept.
            ag->corridor.movePosition(&p.x, &mesh_->query(), &mesh_->filter());
            dtVcopy(ag->npos, ag->corridor.getPos());
            s.written = p;
        } else {
            unplace(s);
            if (place(s, p) && s.hasDestination) requestMove(s);
        }
    }
    return searching;
}

void AgentCrowd::update(float dt) {
    if (!crowd_ || !(dt > 0.f)) return;
    // Long searches go through the crowd's path queue, a few iterations each step: while one waits there,
    // the crowd steps every frame, so that paths come as fast as at any rate.
    const bool searching = takeUpMoves();
    // Between the crowd's steps each agent goes on at the velocity of the last one.
    sinceStep_ += dt;
    const bool step = searching || sinceStep_ + kStepSlack >= stepEvery_;
    if (step) {
        for (Slot& s : slots_)
            if (s.agent && s.index >= 0) steer(s, *crowd_->getEditableAgent(s.index), sinceStep_);
        crowd_->update(sinceStep_, nullptr);
        sinceStep_ = 0.f;
    }
    for (Slot& s : slots_)
        if (s.agent) writeBack(s, dt, !step);
}

}  // namespace bc
