/*
 * Follows a moving target by giving the agent a new destination only when needed. onUpdate
 * compares the target with followed_ and sent_, which are stored after the agent accepts a
 * destination, so a refused one is tried again next frame.
 */
#include "platform/navigation/CharacterDriver.h"

#include <algorithm>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {
constexpr float kShareOfGap = 0.1f;
}

CharacterDriver::CharacterDriver(const CharacterDriver& o)
    : Behaviour(o), target(o.target), repathDistance(o.repathDistance) {}

NavMeshAgent* CharacterDriver::agent() {
    if (!agent_) agent_ = gameObject().getComponent<NavMeshAgent>();
    return agent_.get();
}

void CharacterDriver::onEnable() {
    followed_.reset();  // a driver switched back on sends the agent afresh
}

void CharacterDriver::onUpdate() {
    NavMeshAgent* a = agent();
    if (!a || !a->isActiveAndEnabled()) return;
    const Transform* goal = target.get();
    if (!goal) {
        // With followed_ empty, a path given to the agent by other code is left alone.
        if (!followed_.empty()) {
            a->resetPath();
            followed_.reset();
        }
        return;
    }
    const glm::vec3 to = goal->position();
    bool send = !followed_.sameAs(target) || (!a->hasPath() && !a->pathPending());
    if (!send) {
        const float gap = glm::distance(to, transform().position());
        // With repathDistance 0.1, a gap of 50 m gives 5 m.
        const float matters = std::max(repathDistance, kShareOfGap * gap);
        send = glm::distance(to, sent_) > matters;
    }
    if (send && a->setDestination(to)) {
        followed_ = target;
        sent_ = to;
    }
}

}  // namespace bc
