#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 6, Iron Yard: the player starts at (0, -48) facing +Z, the sergeant's talk zone just ahead. Then
// the launcher (the seventh weapon) and the three vehicles, each from a point beyond its 25 m ring with a
// clear line past the concrete blocks: the parked tank (0, -5) from the road, the police car (-22, 22)
// from the yard's south-west, the gate tank (20, 32) from beside the east shed, passing south of the
// first wreck. The crewman by each of the last two is shot with the pistol first. Last, from the yard's
// middle (4, 14): the depot's crewman (-22, 30) with the pistol, then the depot's tank (-32, 34).
inline std::vector<BotTask> levelSixRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Talk, "Talk Sergeant", {{0.f, -43.f}}});
    plan.push_back({K::Equip, "", {}, 0, 6});
    plan.push_back({K::Rocket, "Parked Tank", {{0.f, -36.f}}});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Crewman West", {{0.f, -20.f}, {-8.f, -8.f}}, 0, 0, 22.f});
    plan.push_back({K::Equip, "", {}, 0, 6});
    plan.push_back({K::Rocket, "Police Car", {{-8.f, -8.f}}});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Crewman East", {{-6.f, -14.f}, {8.f, -14.f}, {15.f, 3.f}}, 0, 0, 24.f});
    plan.push_back({K::Equip, "", {}, 0, 6});
    plan.push_back({K::Rocket, "Gate Tank", {{22.f, 2.f}}});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Crewman North", {{12.f, 4.f}, {4.f, 14.f}}, 0, 0, 28.f});
    plan.push_back({K::Equip, "", {}, 0, 6});
    plan.push_back({K::Rocket, "Depot Tank", {{4.f, 14.f}}});
    return plan;
}

}  // namespace bc
