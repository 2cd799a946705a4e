#include "bench/workloads/CityFightHunter.h"

#include "bench/workloads/CityFightTotals.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {
constexpr std::size_t kPathCapacity = 64;  // a path across the whole city has a few dozen corners
// Physics-step clocks are sums of 0.02: compare with a little slack.
constexpr double kClockSlack = 1e-6;
}  // namespace

void CityFightHunter::onCreate() {
    corners_.reserve(kPathCapacity);  // path queries then refill it without allocating
}

void CityFightHunter::onPhysicsStep() {
    const Transform* player = target.get();
    if (!player) return;
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!physics) {
        if (seen_) strike();
        return;
    }
    const glm::vec3 eye = transform().position() + glm::vec3(0.f, kEyeHeight, 0.f);
    physics->queueLinecast(*this, *this, eye, player->position() + glm::vec3(0.f, kAimHeight, 0.f), sightMask);
}

void CityFightHunter::onCastResult(std::uint32_t, const RaycastHit* hit) {
    // The line ends inside the player's capsule, so a clear line hits the player. It hits nothing only
    // when it starts inside the capsule too: the hunter stands in the player, in plain sight.
    const bool clear = !hit || hit->gameObject->layer() == targetLayer;
    if (clear) {
        if (!seen_) {
            seen_ = true;
            nextAttack_ = time().fixedTime() + kAttackInterval;
        }
        if (auto* totals = world().service<CityFightTotals>()) ++totals->sights;
    }
    if (seen_) strike();
}

void CityFightHunter::strike() {
    const Transform* player = target.get();
    if (!player || time().fixedTime() + kClockSlack < nextAttack_) return;
    nextAttack_ += kAttackInterval;
    if (glm::length(player->position() - transform().position()) > kAttackReach) return;
    if (auto* totals = world().service<CityFightTotals>()) ++totals->hits;
}

void CityFightHunter::onUpdate() {
    const Transform* player = target.get();
    if (!player) return;
    if (time().frameCount() % kRepathPeriod == slot % kRepathPeriod) {
        if (NavigationService* navigation = world().service<NavigationService>()) {
            navigation->queuePath(*this, *this, transform().position(), player->position());
            return;  // it walks when the answer comes
        }
    }
    advance();
}

void CityFightHunter::onPathResult(std::uint32_t, bool found, const std::vector<glm::vec3>& corners) {
    // A failed query leaves the corners as they were: the hunter goes on along its last path.
    if (found) {
        corners_.assign(corners.begin(), corners.end());
        next_ = 0;
    } else if (auto* totals = world().service<CityFightTotals>()) {
        ++totals->failedPaths;
    }
    advance();
}

void CityFightHunter::advance() {
    const Transform* player = target.get();
    if (!player) return;
    if (glm::length(player->position() - transform().position()) <= kStopDistance) {
        blend = 0.f;
        return;
    }
    walk(time().deltaTime());
}

void CityFightHunter::walk(float dt) {
    if (!(dt > 0.f)) {
        blend = 0.f;
        return;
    }
    const float budget = kSpeed * dt;
    float left = budget;
    glm::vec3 at = transform().position();
    while (left > 0.f && next_ < corners_.size()) {
        const glm::vec3 toCorner = corners_[next_] - at;
        const float d = glm::length(toCorner);
        if (d <= left) {
            at = corners_[next_++];
            left -= d;
        } else {
            at += toCorner * (left / d);
            left = 0.f;
        }
    }
    const float moved = budget - left;
    blend = moved / dt / kSpeed;
    if (moved > 0.f) transform().setPosition(at);
}

void CityFightHunter::onTriggerEnter(Collider& other) {
    if (other.gameObject().layer() != targetLayer) return;
    if (auto* totals = world().service<CityFightTotals>()) ++totals->contacts;
}

}  // namespace bc
