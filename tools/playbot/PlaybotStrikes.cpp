// Targets struck by hand: training targets punched until defeated, trees and breakable props struck with
// what is in hand until they fall or break.
#include <fmt/format.h>

#include "game/missions/Training.h"
#include "tools/playbot/Playbot.h"

namespace bc {

namespace {

constexpr double kStrikeEvery = 0.8;

}  // namespace

bool Playbot::defeated(const GameObject* target) {
    const auto* training = target ? target->getComponent<Training>() : nullptr;
    return !training || !training->hitobj || !target->activeInHierarchy();
}

// A felled tree is no longer tagged as a target.
bool Playbot::felled(const GameObject* e) {
    return !e || e->tag() != "Target";
}

// Along the route, then up to the target and punches (J) until it is defeated (the player turns to the
// nearest target in its aim list as it punches).
void Playbot::strike(const BotTask& task, double t) {
    GameObject* target = enemy(task.target);
    if (defeated(target)) {
        if (free()) stepDone(t, fmt::format("{} defeated", task.target));
        return;
    }
    if (waypoint_ < task.route.size()) {
        if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
        return;
    }
    punch(target, t);
}

// Up to the tree (or prop) along the route, then a strike (J) every 0.8 s until it falls (or breaks).
void Playbot::fell(const BotTask& task, double t) {
    GameObject* e = enemy(task.target);
    if (dead(e)) {
        if (free()) nextTask(t, fmt::format("{} is down", task.target));
        return;
    }
    if (waypoint_ < task.route.size()) {
        if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
        return;
    }
    const glm::vec2 at = flat(e->transform().position());
    if (glm::length(at - me()) > 1.4f) {
        walkTo(at, 1.3f, t, 0.6f);
        return;
    }
    stop();
    progressAt_ = t;
    if (t > punchAgain_ && free()) {
        tap(KeyCode::J);
        say(t, fmt::format("strike {}", task.target));
        punchAgain_ = t + kStrikeEvery;
    }
}

}  // namespace bc
