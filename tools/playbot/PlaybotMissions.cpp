// The bot's errands on a mission: the opening's skip, conversations paged through, walks, purchases at a
// stand, crates carried to a bay and the bomb planted; a step done is told to whoever watches. Keys and the
// stick only, as in Playbot.cpp.
#include <fmt/format.h>

#include "platform/scene/Transform.h"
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

// A mission step done: told to whoever watches (the story's line), then the next task.
void Playbot::stepDone(double t, const std::string& what) {
    BotEvent done(BotEvent::Kind::Step);
    done.what = what;
    tell(done, t);
    nextTask(t, what);
}

// A lock game in a zone (its Game and SuccessPanel under the task's target): along the route until the
// game shows, then true, the bot standing still to play it; once its success banner shows, the step is
// told done as `done`.
bool Playbot::atLockGame(const BotTask& task, const std::string& done, double t) {
    const GameObject* game = world_.findIncludingInactive(task.target + "/Game");
    const GameObject* won = world_.findIncludingInactive(task.target + "/SuccessPanel");
    if (!game || !won) {
        stuckReason_ = fmt::format("\"{}\" is no lock game", task.target);
        return false;
    }
    if (won->activeInHierarchy()) {
        if (free()) stepDone(t, done);
        return false;
    }
    if (!game->activeInHierarchy()) {
        if (waypoint_ < task.route.size()) {
            if (walkTo(task.route[waypoint_], 0.4f, t)) nextWaypoint(t);
        } else if (t - stepAt_ > 8.0) {
            stuckReason_ = fmt::format("the game of \"{}\" never opened", task.target);
        }
        return false;
    }
    stop();
    progressAt_ = t;
    return true;
}

int Playbot::counted() const {
    return manager_->allKilledPedComplete ? manager_->pedestrianDefeated : manager_->enemiesDefeated;
}

int Playbot::required() const {
    return manager_->allKilledPedComplete ? manager_->Levelpedestrian : manager_->levelEnemies;
}

// The level's own objective met: every enemy it counts and every pedestrian-type target (vehicles,
// training targets, bundles) it counts.
bool Playbot::objectiveMet() const {
    return manager_->enemiesDefeated >= manager_->levelEnemies &&
           manager_->pedestrianDefeated >= manager_->Levelpedestrian;
}

// Along the route, then into the zone; the talk opens: Next (N) page by page, then OK (Return); done when the
// zone has gone.
void Playbot::talk(const BotTask& task, double t) {
    const GameObject* zone = world_.findIncludingInactive(task.target);
    if (!zone || !zone->activeInHierarchy()) {
        if (free()) stepDone(t, fmt::format("talk at {} done", task.target));
        return;
    }
    const GameObject* panel = world_.findIncludingInactive(task.target + "/TalkCanvas/Panel");
    if (!panel) {
        stuckReason_ = fmt::format("\"{}\" has no talk panel", task.target);
        return;
    }
    if (panel->activeInHierarchy()) {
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
// may have (a drink below full health, a lock pick): T, then done once the cash has gone down or the lock
// picks gone up (a pick sells with no cash left). Nothing offered within 1.5 s: done without buying.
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
        if (manager_->cashEarned < cashBefore_ || manager_->lockpickCount > picksBefore_) {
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
        picksBefore_ = manager_->lockpickCount;
        tap(KeyCode::T);
        say(t, fmt::format("buy at {} (T), health {:.0f}", task.target, controller_->currentHealth));
        step_ = 1;
        stepAt_ = t;
        return;
    }
    if (t - stepAt_ > 1.5) nextTask(t, fmt::format("{} offers nothing to buy", task.target));
}

// Up to the crate until the interaction zone offers it, T; along the route with it, T; done once it is
// down again.
void Playbot::carry(const BotTask& task, double t) {
    GameObject* crate = world_.findIncludingInactive(task.target);
    if (!crate) {
        stuckReason_ = fmt::format("no crate \"{}\"", task.target);
        return;
    }
    const bool carried = crate->transform().parent() == &player_->transform();
    if (step_ == 0) {  // to the crate
        if (carried) {
            step_ = 1;
            nextWaypoint(t);
            waypoint_ = 0;
            say(t, fmt::format("carrying {}", task.target));
            return;
        }
        const bool offered = zone_ && zone_->currentTarget_Dynamic.get() == crate && t > punchAgain_;
        if (offered) {
            stop();
            tap(KeyCode::T);
            say(t, fmt::format("pick up {} (T)", task.target));
            punchAgain_ = t + 0.5;
            return;
        }
        const glm::vec2 at = flat(crate->transform().position());
        if (walkTo(at, 0.9f, t, 0.6f)) steer(at - me(), 0.3f);
        return;
    }
    if (step_ == 1) {  // along the route
        if (waypoint_ < task.route.size()) {
            if (walkTo(task.route[waypoint_], 0.4f, t, 0.8f)) nextWaypoint(t);
            return;
        }
        stop();
        tap(KeyCode::T);
        say(t, fmt::format("put down {} (T)", task.target));
        step_ = 2;
        stepAt_ = t;
        return;
    }
    if (!carried && free())
        stepDone(t, fmt::format("delivered {}", task.target));
    else if (t - stepAt_ > 2.0)
        step_ = 1;  // the press was not taken: again
}

// Onto the site along the route, then the plant key (B) held until the bomb button goes; done once the
// key is up again.
void Playbot::plant(const BotTask& task, double t) {
    GameObject* button = world_.findIncludingInactive("UIController/Controls/Btn_Bomb");
    const bool shown = button && button->activeInHierarchy();
    if (step_ == 0) {
        if (waypoint_ < task.route.size()) {
            if (walkTo(task.route[waypoint_], 0.4f, t)) nextWaypoint(t);
            return;
        }
        if (!shown) {
            if (t - stepAt_ > 6.0) stuckReason_ = fmt::format("no bomb button at \"{}\"", task.target);
            return;
        }
        stop();
        hold(KeyCode::B, true, plantHeld_);
        say(t, fmt::format("planting at {} (B held)", task.target));
        step_ = 1;
        stepAt_ = t;
        return;
    }
    if (shown) {
        if (t - stepAt_ > 12.0) stuckReason_ = "the bomb's bar never filled";
        return;
    }
    hold(KeyCode::B, false, plantHeld_);
    stepDone(t, fmt::format("planted the bomb at {}", task.target));
}

}  // namespace bc
