// The bot's mission kinds beside the fights: training targets, conversations, walks, and the opening's skip.
#include <fmt/format.h>

#include "game/missions/Training.h"
#include "tools/playbot/Playbot.h"

namespace bc {

namespace {

constexpr double kSkipEvery = 2.0;  // a skip under the level's title is ignored: pressed again
constexpr double kPageEvery = 1.2;  // long enough for a page to type out before the next press

}  // namespace

// The opening plays (its letterbox and Skip show): Return skips it, again while it still shows.
bool Playbot::skipOpening(double t) {
    const GameObject* holder = world_.findIncludingInactive("UIController/CutSceneUI_Holder");
    if (!holder || !holder->activeInHierarchy()) return false;
    if (t >= skipAgain_) {
        tap(KeyCode::Return);
        say(t, "opening: Skip (Return)");
        skipAgain_ = t + kSkipEvery;
    }
    return true;
}

void Playbot::stepDone(double t, const std::string& what) {
    BotEvent done(BotEvent::Kind::Step);
    done.what = what;
    tell(done, t);
    nextTask(t, what);
}

bool Playbot::defeated(const GameObject* target) {
    const auto* training = target ? target->getComponent<Training>() : nullptr;
    return !training || !training->hitobj || !target->activeInHierarchy();
}

int Playbot::counted() const {
    return manager_->allKilledPedComplete ? manager_->pedestrianDefeated : manager_->enemiesDefeated;
}

int Playbot::required() const {
    return manager_->allKilledPedComplete ? manager_->Levelpedestrian : manager_->levelEnemies;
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

// Into the zone (the route's end); the talk opens: Next (N) page by page, then OK (Return); done when the
// zone has gone.
void Playbot::talk(const BotTask& task, double t) {
    const GameObject* zone = world_.findIncludingInactive(task.target);
    if (!zone || !zone->activeInHierarchy()) {
        if (free()) stepDone(t, fmt::format("talk at {} done", task.target));
        return;
    }
    const GameObject* panel = world_.findIncludingInactive(task.target + "/TalkCanvas/Panel");
    if (panel && panel->activeInHierarchy()) {
        stop();
        progressAt_ = t;
        if (step_ == 0) {
            step_ = 1;
            pageAgain_ = t + kPageEvery;
            say(t, fmt::format("talk at {} opened", task.target));
            return;
        }
        if (t < pageAgain_) return;
        const GameObject* next = world_.findIncludingInactive(task.target + "/TalkCanvas/Panel/Next");
        const bool more = next && next->activeInHierarchy();
        tap(more ? KeyCode::N : KeyCode::Return);
        say(t, more ? "talk: Next (N)" : "talk: OK (Return)");
        pageAgain_ = t + kPageEvery;
        return;
    }
    if (waypoint_ < task.route.size()) {
        if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
        return;
    }
    walkTo(flat(zone->transform().position()), 0.3f, t, 0.5f);
}

void Playbot::collect(const BotTask& task, double t) {
    if (waypoint_ < task.route.size()) {
        if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
        return;
    }
    if (free()) {
        const glm::vec2 at = task.route.empty() ? me() : task.route.back();
        stepDone(t, fmt::format("walked to ({:.1f}, {:.1f})", at.x, at.y));
    }
}

// At the stand (the route's end): its buy button takes a press when the stand offers something the player
// may have (a drink below full health): T, then done once the cash has gone down. Nothing offered within
// 1.5 s: done without buying.
void Playbot::buy(const BotTask& task, double t) {
    if (waypoint_ < task.route.size()) {
        if (walkTo(task.route[waypoint_], 0.4f, t)) {
            nextWaypoint(t);
            stepAt_ = t;
        }
        return;
    }
    stop();
    progressAt_ = t;
    if (step_ == 1) {
        if (manager_->cashEarned < cashBefore_) {
            stepDone(t, fmt::format("bought at {} ({} left)", task.target,
                                    GameManager::cashText(manager_->cashEarned)));
        } else if (t - stepAt_ > 2.0) {
            stuckReason_ = fmt::format("{} took the press and sold nothing", task.target);
        }
        return;
    }
    const GameObject* b = world_.findIncludingInactive(task.target + "/BuyCanvas/BuyButton");
    const Button* button = b && b->activeInHierarchy() ? b->getComponent<Button>() : nullptr;
    if (button && button->isInteractable()) {
        cashBefore_ = manager_->cashEarned;
        tap(KeyCode::T);
        say(t, fmt::format("buy at {} (T), health {:.0f}", task.target, controller_->currentHealth));
        step_ = 1;
        stepAt_ = t;
        return;
    }
    if (t - stepAt_ > 1.5) nextTask(t, fmt::format("{} offers nothing to buy", task.target));
}

}  // namespace bc
