#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 10, the compound: the player starts in the street at (0, -50) facing north, Mara's zone 6 m
// ahead, two boxes of rounds on the way. The flame weapon for the first of the outer yard's pair, then the
// pistol for the rest of the pair (x -6..6, z -22..-19), the corner's gunman (-11, -30) and
// the gunman by the inner gate, from the outer gate (z -35); through the inner gate (z 0, where the boss's
// cutscene plays) for the inner gunmen, the knife, the shed's two guards (x 7..8) and the boss, shooting from
// west of the middle, away from Tomas's shed (x 10..16, z 23..29); last the porch's pair (x -13..-9, z 31).
inline std::vector<BotTask> levelTenRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Talk, "Talk Mara", {{0.f, -44.f}}});
    plan.push_back({K::Equip, "", {}, 0, 3});
    plan.push_back({K::Flame, "Yard Thug", {{0.f, -37.f}, {0.f, -33.f}}, 0, 0, 2.5f});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Yard Knife", {{0.f, -33.f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Corner Gunman", {{0.f, -30.f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Yard Gunman", {{0.f, -24.f}}, 0, 0, 18.f});
    plan.push_back({K::Shoot, "Inner Gunman A", {{0.f, -6.f}, {-1.f, 0.f}, {-2.f, 4.f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Inner Gunman B", {{-2.f, 4.f}}, 0, 0, 18.f});
    plan.push_back({K::Shoot, "Boss Knife", {{-2.f, 6.f}}, 0, 0, 20.f});
    plan.push_back({K::Shoot, "Shed Guard A", {{-3.f, 10.f}}, 0, 0, 20.f});
    plan.push_back({K::Shoot, "Shed Guard B", {{-3.f, 10.f}}, 0, 0, 20.f});
    plan.push_back({K::Shoot, "The Boss", {{-3.f, 10.f}}, 0, 0, 20.f});
    plan.push_back({K::Shoot, "Porch Gunman A", {{-6.f, 14.f}}, 0, 0, 20.f});
    plan.push_back({K::Shoot, "Porch Gunman B", {{-6.f, 14.f}}, 0, 0, 20.f});
    return plan;
}

}  // namespace bc
