#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 3, the night market: the player starts at the south gate (0, -30) facing +Z up the market street.
// Auntie Wen's talk at the gate; the knife man over the first bundle stands with his back to the street:
// a take-down from behind. Then the pistol: the east gunman from the street, the second bundle, the
// fishmonger's talk out of the fish stalls' sight, a drink at his stall when hurt, the box of rounds, the
// two by the fish stalls, the third bundle, the boss in the warehouse and the fourth bundle; through the
// warehouse's back door (z 42, x -2..2) the van's two gunmen (z 55) and the last bundle by the van.
inline std::vector<BotTask> levelThreeRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Talk, "Auntie Wen", {{0.f, -27.f}}});
    plan.push_back({K::Takedown, "Collector Knife", {{-1.5f, -16.f}, {-3.f, -10.f}, {-4.6f, -6.4f}}, 1});
    plan.push_back({K::Collect, "", {{-5.f, -8.f}, {-6.f, -7.f}}});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Collector East", {{-1.f, -6.f}, {0.f, -3.f}}, 0, 0, 14.f});
    plan.push_back({K::Collect, "", {{3.f, 0.f}, {7.5f, 4.f}}});
    plan.push_back({K::Talk, "Fishmonger Talk", {{2.f, 3.f}, {0.f, 4.6f}}});
    plan.push_back({K::Buy, "Sun's DrinkStand", {{-4.2f, 2.4f}}});
    plan.push_back({K::Collect, "", {{-2.f, 7.f}}});
    plan.push_back({K::Shoot, "Collector Bruiser", {{0.f, 8.f}}, 0, 0, 14.f});
    plan.push_back({K::Shoot, "Collector West", {{0.f, 10.f}}, 0, 0, 16.f});
    plan.push_back({K::Collect, "", {{-3.f, 14.f}, {-7.f, 20.f}}});
    plan.push_back({K::Shoot, "Collector Boss", {{-2.f, 20.f}, {0.f, 24.f}}, 0, 0, 16.f});
    plan.push_back({K::Collect, "", {{0.f, 30.f}, {0.f, 36.f}}});
    plan.push_back({K::Shoot, "Van Gunman West", {{0.f, 40.f}}, 0, 0, 16.5f});
    plan.push_back({K::Shoot, "Van Gunman East", {{0.f, 40.f}}, 0, 0, 16.5f});
    plan.push_back({K::Collect, "", {{0.f, 45.f}, {0.f, 52.f}}});
    return plan;
}

}  // namespace bc
