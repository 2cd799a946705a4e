// The bot's hands-on tasks: crates carried to a bay and a safe's dial cracked. Keys and the stick only.
#include <fmt/format.h>

#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "tools/playbot/Playbot.h"

namespace bc {

namespace {

constexpr double kMarkEvery = 0.05;  // a fresh push turns the dial one mark; the lamp shows a frame later
constexpr double kSetPause = 0.3;

// The dial's lamp lit: the warm colour the game shows on the right number.
bool lampLit(const GameObject* lamp) {
    const Image* image = lamp ? lamp->getComponent<Image>() : nullptr;
    return image && image->color.r > 0.9f && image->color.g > 0.7f;
}

}  // namespace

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
    if (!carried && free()) nextTask(t, fmt::format("{} delivered", task.target));
    else if (t - stepAt_ > 2.0) step_ = 1;  // the press was not taken: again
}

// Into the safe's zone along the route; then, while its game shows, a mark to the right at a time until the
// lamp lights and Return sets the number; done once the game has closed on its success banner.
void Playbot::safe(const BotTask& task, double t) {
    GameObject* game = world_.findIncludingInactive(task.target + "/Game");
    GameObject* won = world_.findIncludingInactive(task.target + "/SuccessPanel");
    GameObject* lamp = world_.findIncludingInactive(task.target + "/Game/Catch");
    if (!game || !won) {
        stuckReason_ = fmt::format("\"{}\" is no lock game", task.target);
        return;
    }
    if (won->activeInHierarchy()) {
        if (free()) nextTask(t, fmt::format("{} cracked", task.target));
        return;
    }
    if (!game->activeInHierarchy()) {
        if (waypoint_ < task.route.size()) {
            if (walkTo(task.route[waypoint_], 0.4f, t)) nextWaypoint(t);
        } else if (t - stepAt_ > 8.0) {
            stuckReason_ = fmt::format("the game of \"{}\" never opened", task.target);
        }
        return;
    }
    stop();
    progressAt_ = t;
    if (step_ == 0) {
        say(t, fmt::format("{}: turning the dial", task.target));
        step_ = 1;
        stepAt_ = t;
        return;
    }
    if (t - stepAt_ < (step_ == 2 ? kSetPause : kMarkEvery)) return;
    stepAt_ = t;
    if (step_ == 1 && lampLit(lamp)) {
        tap(KeyCode::Return);
        say(t, "the lamp lights: set (Return)");
        step_ = 2;
        return;
    }
    tap(KeyCode::RightArrow);  // after a set, a mark on first: the lamp still shows the number just set
    step_ = 1;
}

}  // namespace bc
