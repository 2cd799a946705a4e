/*
 * Runs the course common to the lock games: the first enable picks a seed and calls begin, each
 * update calls play, and show follows both. Once report has seen a decided outcome, playing turns
 * false and updates stop.
 */
#include "packages/lockgame/LockMiniGame.h"

#include <algorithm>
#include <random>

#include "packages/lockgame/LockGameContainer.h"
#include "platform/input/Input.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void LockMiniGame::onEnable() {
    // Closing and reopening the panel keeps the same round, since begin runs only on the first
    // enable.
    if (started_) return;
    started_ = true;
    const std::uint32_t s = seed != 0 ? static_cast<std::uint32_t>(seed) : std::random_device{}();
    begin(s);
    show();
}

void LockMiniGame::onUpdate() {
    if (!playing()) return;
    report(play(time().deltaTime()));
    show();
}

float LockMiniGame::steer() const {
    // Both buttons held cancel out and fall through to the axis, as with neither held.
    if (holdLeft_ != holdRight_) return holdRight_ ? 1.f : -1.f;
    const Input* input = world().service<Input>();
    return input ? std::clamp(input->getAxis("Horizontal"), -1.f, 1.f) : 0.f;
}

Color LockMiniGame::mix(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool LockMiniGame::report(LockGameOutcome outcome) {
    if (outcome == LockGameOutcome::Playing || reported_) return !reported_;
    // Set before the container is told, so input arriving from its events finds the game already
    // over.
    reported_ = true;
    if (auto* container = gameObject().getComponentInParent<LockGameContainer>(true))
        outcome == LockGameOutcome::Won ? container->Success() : container->Failure();
    return false;
}

}  // namespace bc
