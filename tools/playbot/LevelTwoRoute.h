#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 2, the training ground: the player starts at the gate (0, -20) facing +Z. The coach's talk at
// (0, -15), the straw dummy on the right as the warm-up, the three sword dummies of the yard, Brick in the
// ring (z 21) with fists, then the ring's two dummies behind him; the coach's second talk at the back yard's
// gate (0, 32), the twins (z 45..47) and the back yard's three dummies.
inline std::vector<BotTask> levelTwoRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Talk, "Coach Talk", {{0.f, -16.f}}});
    plan.push_back({K::Strike, "Warm-up Dummy", {{3.f, -11.f}}});
    plan.push_back({K::Strike, "Sword Dummy 1", {{-4.f, -1.f}}});
    plan.push_back({K::Strike, "Sword Dummy 2", {{0.f, 2.f}}});
    plan.push_back({K::Strike, "Sword Dummy 3", {{5.f, 0.5f}}});
    plan.push_back({K::Fight, "Brick", {{2.f, 10.f}}});
    plan.push_back({K::Strike, "Sword Dummy 4", {{-3.f, 24.f}}});
    plan.push_back({K::Strike, "Sword Dummy 5", {{3.f, 24.f}}});
    plan.push_back({K::Talk, "Coach Gate Talk", {{0.f, 31.f}}});
    plan.push_back({K::Fight, "Twin Lo", {{0.f, 38.f}}});
    plan.push_back({K::Fight, "Twin Hi", {}});
    plan.push_back({K::Strike, "Sword Dummy 6", {{-5.f, 50.f}}});
    plan.push_back({K::Strike, "Sword Dummy 7", {{0.f, 52.f}}});
    plan.push_back({K::Strike, "Sword Dummy 8", {{5.f, 50.f}}});
    return plan;
}

}  // namespace bc
