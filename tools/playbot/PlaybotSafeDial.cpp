// The safe's dial as a player cracks it: a mark at a time until the lamp lights, then the number set.
#include <fmt/format.h>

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

// Into the safe's zone along the route; then, while its game shows, a mark to the right at a time until the
// lamp lights and Return sets the number; done once the game has closed on its success banner.
void Playbot::safe(const BotTask& task, double t) {
    if (!atLockGame(task, fmt::format("cracked {}", task.target), t)) return;
    const GameObject* lamp = world_.findIncludingInactive(task.target + "/Game/Catch");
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
