// The bot's rides: a car or the raft boarded (the lock picked first when the door is locked), a car driven
// to its stop and left, the raft paddled to the finish. Keys and the two axes only, as in Playbot.cpp.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/scene/Transform.h"
#include "tools/playbot/Playbot.h"

namespace bc {

namespace {

constexpr double kPressAgain = 1.0;  // s between presses of a key that did not take yet
constexpr float kCornerReach = 7.f;  // m: a ride's waypoint passed this near, but the last
constexpr float kCruise = 13.f;      // m/s on the open road
constexpr float kRaftReach = 4.f;    // m: a paddled waypoint passed this near

}  // namespace

// The task's route on foot; true once its end is reached.
bool Playbot::walkRoute(const BotTask& task, double t) {
    if (waypoint_ >= task.route.size()) return true;
    if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
    return waypoint_ >= task.route.size();
}

// Whether the HUD button at the path shows and takes a press.
bool Playbot::pressable(const char* path) {
    const Handle<Button> b = button(path);
    return b && b->gameObject().activeInHierarchy() && b->isInteractable();
}

// To the door; L while the pick-lock button shows, Return once the enter button takes a press; done when
// the player is in and the fade is over.
void Playbot::enter(const BotTask& task, double t) {
    if (step_ == 1) {
        stop();
        const GameObject* vehicle = enemy(task.target);
        if (!vehicle) {
            stuckReason_ = fmt::format("{} is gone", task.target);
        } else if (!player_->activeSelf() && t - stepAt_ > 2.2) {
            rideAt_ = flat(vehicle->transform().position());
            rideSpeed_ = 0.f;
            nextTask(t, fmt::format("in {}", task.target));
        } else if (player_->activeSelf() && t - stepAt_ > 2.2 && t - progressAt_ < 12.0 &&
                   pressable("UIController/Controls/EnterCarDoor")) {
            // A press while the car's last door swap still runs is ignored: press again, as a player would.
            tap(KeyCode::Return);
            say(t, fmt::format("get in {} again (Return)", task.target));
            stepAt_ = t;
        } else if (t - stepAt_ > 6.0) {
            stuckReason_ = fmt::format("pressed to get in {} and the player stayed out", task.target);
        }
        return;
    }
    if (!walkRoute(task, t)) return;
    stop();
    if (t - stepAt_ < kPressAgain) return;
    if (pressable("UIController/Controls/LockPick")) {
        tap(KeyCode::L);
        say(t, fmt::format("pick the lock of {} (L)", task.target));
        stepAt_ = t;
    } else if (pressable("UIController/Controls/EnterCarDoor")) {
        tap(KeyCode::Return);
        say(t, fmt::format("get in {} (Return)", task.target));
        step_ = 1;
        stepAt_ = t;
    } else if (t - progressAt_ > 6.0) {
        stuckReason_ = fmt::format("at {} and no door button shows", task.target);
    }
}

// The "Horizontal" that turns the vehicle's flat heading toward the point (right is positive).
float Playbot::steerFor(const GameObject& vehicle, glm::vec2 to) const {
    const glm::vec3 f3 = vehicle.transform().forward();
    const glm::vec2 f = glm::normalize(glm::vec2(f3.x, f3.z));
    const glm::vec2 want = to - flat(vehicle.transform().position());
    if (glm::length(want) < 1e-3f) return 0.f;
    const glm::vec2 d = glm::normalize(want);
    const float angle = std::atan2(f.x * d.y - f.y * d.x, glm::dot(f, d));  // left of the heading: positive
    return std::clamp(-angle * 2.f, -1.f, 1.f);
}

// The pedal for a wanted speed; the handbrake (Space) to stand still, the brake never held below 1 m/s
// (it would select reverse).
void Playbot::pace(float speed, float wanted, double t) {
    float pedal = 0.f;  // full or none, as a keyboard gives it: a short recording
    if (speed < wanted - 1.f)
        pedal = 1.f;
    else if (speed > wanted + 1.5f && speed > 1.5f)
        pedal = -1.f;
    const bool still = wanted <= 0.f;
    if (still != handbrake_) say(t, still ? "handbrake (Space)" : "handbrake off");
    hold(KeyCode::Space, still, handbrake_);
    axes({stick_.x, pedal});
}

// Along the route at a cruising speed, slowing for its end; stopped there, Return once the exit button
// takes a press; done when the player stands outside again.
void Playbot::drive(const BotTask& task, double t) {
    GameObject* car = enemy(task.target);
    if (!car) {
        stuckReason_ = fmt::format("{} is gone", task.target);
        return;
    }
    const glm::vec2 at = flat(car->transform().position());
    rideSpeed_ = glm::length(at - rideAt_) * 60.f;
    rideAt_ = at;
    if (step_ == 1) {
        axes({0.f, 0.f});
        if (player_->activeSelf() && t - stepAt_ > 2.2) {
            pace(1.f, 1.f, t);  // the handbrake let go
            nextTask(t, fmt::format("out of {}", task.target));
        } else if (t - stepAt_ > 6.0) {
            stuckReason_ = fmt::format("pressed to get out of {} and the player stayed in", task.target);
        }
        return;
    }
    if (task.route.empty()) return;
    const bool last = waypoint_ + 1 >= task.route.size();
    const glm::vec2 to = task.route[std::min(waypoint_, task.route.size() - 1)];
    const float d = glm::length(to - at);
    if (!last && d < kCornerReach) {
        nextWaypoint(t);
        return;
    }
    if (d < bestDistance_ - 0.3f) {
        bestDistance_ = d;
        progressAt_ = t;
    } else if (t - progressAt_ > 8.0) {
        stuckReason_ = fmt::format("the car came no nearer to ({:.1f}, {:.1f}) for 8 s", to.x, to.y);
        return;
    }
    const bool there = last && d < 2.f;
    axes({there ? 0.f : std::round(steerFor(*car, to) * 4.f) / 4.f, stick_.y});
    pace(rideSpeed_, there ? 0.f : last ? std::min(kCruise, 0.6f * d + 1.f) : kCruise, t);
    if (there && rideSpeed_ < 0.3f && t - stepAt_ > kPressAgain &&
        pressable("UIController/Controls/ExitCarDoor")) {
        tap(KeyCode::Return);
        say(t, fmt::format("stopped at ({:.1f}, {:.1f}): get out (Return)", at.x, at.y));
        step_ = 1;
        stepAt_ = t;
        progressAt_ = t;
    }
}

// Full ahead along the route, turning toward each waypoint; done at its end (a route that ends past the
// finish is paddled until the level ends).
void Playbot::paddle(const BotTask& task, double t) {
    GameObject* raft = enemy(task.target);
    if (!raft) {
        stuckReason_ = fmt::format("{} is gone", task.target);
        return;
    }
    const glm::vec2 at = flat(raft->transform().position());
    if (task.route.empty()) return;
    const glm::vec2 to = task.route[std::min(waypoint_, task.route.size() - 1)];
    const float d = glm::length(to - at);
    if (d < kRaftReach) {
        if (waypoint_ + 1 >= task.route.size()) {
            nextTask(t, fmt::format("{} at ({:.1f}, {:.1f})", task.target, at.x, at.y));
            return;
        }
        nextWaypoint(t);
        say(t, fmt::format("paddling for waypoint {}", waypoint_ + 1));
        return;
    }
    if (d < bestDistance_ - 0.3f) {
        bestDistance_ = d;
        progressAt_ = t;
    } else if (t - progressAt_ > 8.0) {
        stuckReason_ = fmt::format("the raft came no nearer to ({:.1f}, {:.1f}) for 8 s", to.x, to.y);
        return;
    }
    const float turn = std::round(steerFor(*raft, to) * 4.f) / 4.f;
    axes({turn, std::abs(turn) > 0.8f ? 0.5f : 1.f});
}

}  // namespace bc
