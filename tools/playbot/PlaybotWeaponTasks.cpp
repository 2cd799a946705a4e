// The heavier weapons' tasks: rockets at vehicles, throwables lobbed, the flame weapon held on a target.
#include <cmath>

#include <fmt/format.h>

#include "game/enemies/TankAI.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "tools/playbot/Playbot.h"

namespace bc {

namespace {

constexpr double kFaceFor = 0.45;  // the stick toward the target this long turns the player to it

// Rounds left in and for the weapon in hand (the launcher's rockets).
int roundsInHand(const PlayerScript& p) {
    const std::size_t i = static_cast<std::size_t>(p.CurrentEquippedWeapon);
    const PlayerWeaponObject* w = i < p.PlayerWeapons.size() ? p.PlayerWeapons[i].get() : nullptr;
    return w ? w->RW_CurrentAmmo + w->RW_TotalAmmo : 0;
}

}  // namespace

bool Playbot::wrecked(const GameObject* e) {
    const TankAI* tank = e ? e->getComponent<TankAI>() : nullptr;
    return !tank || tank->isDead;
}

// Turns the player toward the point with a light push of the stick; true once it has been pushed long
// enough since the step began (stepAt_).
bool Playbot::face(glm::vec2 at, double t) {
    if (t - stepAt_ >= kFaceFor) {
        stop();
        return true;
    }
    steer(at - me(), 0.25f);
    return false;
}

// The route to a vantage point outside the vehicle's reach, then the player turned to it and fire held:
// the launcher fires, reloads itself and fires again until the wreck burns.
void Playbot::rocket(const BotTask& task, double t) {
    GameObject* e = enemy(task.target);
    if (wrecked(e)) {
        firing(false, t);
        if (t - stepAt_ > 0.3 || step_ < 2) nextTask(t, fmt::format("{} is wrecked", task.target));
        return;
    }
    if (step_ == 0) {
        if (waypoint_ < task.route.size()) {
            if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
            return;
        }
        step_ = 1;
        stepAt_ = t;
    }
    const glm::vec2 at = flat(e->transform().position());
    if (step_ == 1) {
        if (!face(at, t)) return;
        step_ = 2;
        stepAt_ = t;
        if (!fireTold_) {
            BotEvent opened(BotEvent::Kind::FireOpened);
            opened.who = task.target;
            opened.rounds = roundsInHand(*script_);
            tell(opened, t);
            fireTold_ = true;
        }
    }
    stop();
    progressAt_ = t;
    firing(true, t);
    // A rocket a load: after 6 s of fire with the vehicle standing, turn to it again.
    if (t - stepAt_ > 6.0) {
        firing(false, t);
        say(t,
            fmt::format("{} still stands: facing it again ({} rounds)", task.target, roundsInHand(*script_)));
        step_ = 1;
        stepAt_ = t;
    }
}

// Along the route until the target is within range and in sight, then G: the player turns to the nearest
// enemy in sight and lobs at it. Done once the target is down, or 4 s after the throw (whoever stands is
// the next tasks' work).
void Playbot::throwAt(const BotTask& task, double t) {
    GameObject* e = enemy(task.target);
    if (dead(e) && step_ == 0) {
        nextTask(t, fmt::format("{} is down", task.target));
        return;
    }
    if (step_ == 1) {
        stop();
        progressAt_ = t;
        if (dead(e) || t - stepAt_ > 4.0)
            if (free()) nextTask(t, fmt::format("the throw at {} is over", task.target));
        return;
    }
    const glm::vec2 at = flat(e->transform().position());
    const bool inView = glm::length(at - me()) <= task.range && sees(*e);
    if (inView || waypoint_ >= task.route.size()) {
        if (!inView) {
            walkTo(at, task.range * 0.8f, t);
            return;
        }
        stop();
        if (!free()) return;
        tap(KeyCode::G);
        say(t, fmt::format("throw at {} (G)", task.target));
        step_ = 1;
        stepAt_ = t;
        return;
    }
    if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
}

// Along the route, then up to the target until it is within the flame's reach (the volume reaches 3.2 m
// ahead), fire held; the player does not turn to targets for this weapon, so the stick keeps it facing
// the target with light pushes. Done once the target is down.
void Playbot::flame(const BotTask& task, double t) {
    GameObject* e = enemy(task.target);
    if (dead(e)) {
        hold(KeyCode::F, false, fire_);
        if (free()) nextTask(t, fmt::format("{} is down", task.target));
        return;
    }
    if (waypoint_ < task.route.size() && !fire_) {
        if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
        return;
    }
    const glm::vec2 at = flat(e->transform().position());
    const glm::vec2 to = at - me();
    const float d = glm::length(to);
    if (d > task.range && !fire_) {
        walkTo(at, task.range * 0.8f, t);
        return;
    }
    progressAt_ = t;
    const glm::vec3 f3 = player_->transform().forward();
    const glm::vec2 f = glm::normalize(glm::vec2(f3.x, f3.z));
    const bool facing = d < 1e-3f || glm::dot(f, to / d) > 0.95f;
    if (!facing) {
        steer(to, 0.2f);
    } else if (d > task.range) {
        steer(to, 0.3f);
    } else {
        stop();
    }
    if (!fire_) {
        hold(KeyCode::F, true, fire_);
        say(t, fmt::format("flame on {} ({:.1f} m)", task.target, d));
    }
}

}  // namespace bc
