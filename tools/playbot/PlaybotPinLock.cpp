// The pin lock as a player picks it: the pick to the far left, then slowly right while the lamp warms,
// back to the middle of the warmest stretch, and the turn held until the lock opens. A turn that strains
// the pick is let go and the sweep made again.
#include <fmt/format.h>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tools/playbot/Playbot.h"

namespace bc {

namespace {

constexpr float kColdGreen = 0.12f;  // the lamp's green, cold and warm
constexpr float kWarmGreen = 0.9f;
constexpr int kAtTheEnd = 8;  // frames the mark stands still at the end of the keyway
constexpr float kPastThePeak = 0.05f;
constexpr float kStrainLimit = 0.5f;

enum Step { kWalk = 0, kToLeft, kSweep, kBack, kTurn };

}  // namespace

void Playbot::releaseLockKeys() {
    hold(KeyCode::LeftArrow, false, lock_.left);
    hold(KeyCode::RightArrow, false, lock_.right);
    hold(KeyCode::Space, false, lock_.turn);
}

void Playbot::pickLock(const BotTask& task, double t) {
    const GameObject* game = world_.findIncludingInactive(task.target + "/Game");
    const GameObject* won = world_.findIncludingInactive(task.target + "/SuccessPanel");
    if (won && won->activeInHierarchy()) {
        releaseLockKeys();
        if (step_ != kWalk) {
            step_ = kWalk;
            say(t, fmt::format("{} is open", task.target));
            BotEvent open(BotEvent::Kind::Step);
            open.what = fmt::format("{} is open", task.target);
            tell(open, t);
            stepAt_ = t;
        }
        // The level's outcome follows, or (the player given back) the plan goes on past the lock.
        if (t - stepAt_ > 0.5 && free()) nextTask(t, fmt::format("past {}", task.target));
        return;
    }
    if (!game || !game->activeInHierarchy()) {
        releaseLockKeys();
        if (waypoint_ < task.route.size()) {
            if (walkTo(task.route[waypoint_], 0.4f, t)) nextWaypoint(t);
        }
        return;
    }
    stop();
    progressAt_ = t;
    if (step_ == kWalk) {
        say(t, fmt::format("{}: the pick to the left end", task.target));
        step_ = kToLeft;
        lock_.stillFrames = 0;
    }
    sweepPick(task.target + "/Game", t);
}

void Playbot::sweepPick(const std::string& game, double t) {
    const GameObject* pickObject = world_.findIncludingInactive(game + "/Pick");
    const GameObject* lampObject = world_.findIncludingInactive(game + "/Lamp");
    const GameObject* strainObject = world_.findIncludingInactive(game + "/StrainBack/Strain");
    const RectTransform* pick = pickObject ? pickObject->getComponent<RectTransform>() : nullptr;
    const Image* lamp = lampObject ? lampObject->getComponent<Image>() : nullptr;
    const Image* strain = strainObject ? strainObject->getComponent<Image>() : nullptr;
    if (!pick || !lamp || !strain) {
        stuckReason_ = "the lock's panel shows no pick, lamp or strain bar";
        return;
    }
    const float x = pick->anchoredPosition().x;
    const float warmth = (lamp->color.g - kColdGreen) / (kWarmGreen - kColdGreen);
    lock_.stillFrames = x == lock_.lastX ? lock_.stillFrames + 1 : 0;
    lock_.lastX = x;
    switch (step_) {
        case kToLeft:
            hold(KeyCode::LeftArrow, true, lock_.left);
            if (lock_.stillFrames >= kAtTheEnd) {
                hold(KeyCode::LeftArrow, false, lock_.left);
                lock_.best = -1.f;
                lock_.stillFrames = 0;
                step_ = kSweep;
                say(t, "pick at the left end: sweeping right");
            }
            break;
        case kSweep:
            hold(KeyCode::RightArrow, true, lock_.right);
            if (warmth > lock_.best + 1e-4f) {
                lock_.best = warmth;
                lock_.bestFrom = lock_.bestTo = x;
            } else if (warmth >= lock_.best - 1e-4f) {
                lock_.bestTo = x;
            }
            if (warmth < lock_.best - kPastThePeak || lock_.stillFrames >= kAtTheEnd) {
                hold(KeyCode::RightArrow, false, lock_.right);
                lock_.aim = (lock_.bestFrom + lock_.bestTo) / 2.f;
                step_ = kBack;
                say(t, fmt::format("warmest at {:.0f} (lamp {:.2f}): back to it", lock_.aim, lock_.best));
            }
            break;
        case kBack:
            hold(KeyCode::LeftArrow, x > lock_.aim, lock_.left);
            if (x <= lock_.aim) {
                step_ = kTurn;
                say(t, "turn held (Space)");
            }
            break;
        case kTurn:
            hold(KeyCode::Space, true, lock_.turn);
            if (strain->fillAmount > kStrainLimit) {
                hold(KeyCode::Space, false, lock_.turn);
                step_ = kToLeft;
                lock_.stillFrames = 0;
                say(t, "the pick strains: turn let go, sweeping again");
            }
            break;
        default:
            break;
    }
}

}  // namespace bc
