/*
 * Stops game time and gives it back, with frozen_ pairing the two calls so that a repeated call
 * changes nothing.
 */
#include "game/ads/AdTimeFreeze.h"

#include <spdlog/spdlog.h>

#include "platform/scene/World.h"

namespace bc {

void AdTimeFreeze::freeze(World& world) {
    // A second freeze would read the scale already set to 0 and keep that, and release would then
    // leave the game stopped.
    if (frozen_) return;
    frozen_ = true;
    kept_ = world.time().timeScale();
    world.time().setHold(hold_, true);
    world.time().setTimeScale(0.f);
    spdlog::info("ads: game time stopped for a full-screen ad (time scale was {})", kept_);
}

void AdTimeFreeze::release(World& world) {
    if (!frozen_) return;
    frozen_ = false;
    world.time().setHold(hold_, false);
    world.time().setTimeScale(kept_);
    spdlog::info("ads: game time back to time scale {}", kept_);
}

}  // namespace bc
