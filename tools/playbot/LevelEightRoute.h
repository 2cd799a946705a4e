#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 8, Blackpine Wood: the player starts at (0, -52) facing +Z, the ranger's talk zone just ahead.
// The rockfalls at z -32 and z 4 leave one gap each at x = 0, a pine standing in it: the katana fells
// them. First a fuel barrel (-5, -43) by the start, broken with fists for its rounds; the two loggers at the
// brazier (0, -10), their backs to the road, take a grenade from 10 m; whoever stands after it gets the
// blade. Beyond the second pine a smoke bomb dropped in sight of the axe man (3, 16) blinds him and the
// boss while the player closes in; the axe man gets the flame weapon and the lumber boss (-2, 30)
// throwing blades, then the pistol if he still stands; last the two sawyers at the saw pit (x -7 and 7,
// z 42) with the pistol from the clearing's north end. Then the ranger's second talk by the third rockfall
// (z 52), its pine felled, a smoke bomb dropped in sight of the burners' two axe men (-3, 66) and (3, 68),
// both cut down with the katana, and their chief (0, 84) given throwing blades, then the pistol.
inline std::vector<BotTask> levelEightRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Talk, "Talk Ranger", {{0.f, -47.f}}});
    plan.push_back({K::Fell, "Fuel Barrel 1", {{-2.f, -45.f}}});
    plan.push_back({K::Equip, "", {}, 0, 1});
    plan.push_back({K::Fell, "Pass Pine", {{0.f, -36.f}}});
    plan.push_back({K::Equip, "", {}, 0, 5});
    plan.push_back({K::Throw, "Logger 1", {{0.f, -24.f}, {0.f, -22.f}}, 0, 0, 10.5f});
    plan.push_back({K::Equip, "", {}, 0, 1});
    plan.push_back({K::Fight, "Logger 1", {}});
    plan.push_back({K::Fight, "Logger 2", {}});
    plan.push_back({K::Fell, "Clearing Pine", {{2.5f, -12.f}, {2.5f, -7.f}, {0.f, -2.f}}});
    plan.push_back({K::Equip, "", {}, 0, 6});
    plan.push_back({K::Throw, "Axe Man", {{0.f, 2.f}}, 0, 0, 14.f});
    plan.push_back({K::Equip, "", {}, 0, 3});
    plan.push_back({K::Flame, "Axe Man", {{0.f, 7.f}}, 0, 0, 2.5f});
    plan.push_back({K::Equip, "", {}, 0, 4});
    for (int i = 0; i < 3; ++i)
        plan.push_back({K::Throw, "Lumber Boss", {{0.f, 12.f}}, 0, 0, 16.f});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Lumber Boss", {{0.f, 12.f}}, 0, 0, 18.f});
    plan.push_back({K::Shoot, "Sawyer West", {{0.f, 22.f}, {0.f, 27.f}}, 0, 0, 17.f});
    plan.push_back({K::Shoot, "Sawyer East", {{0.f, 27.f}}, 0, 0, 17.f});
    plan.push_back({K::Talk, "Talk Ranger North", {{4.5f, 38.f}, {4.5f, 45.f}, {0.f, 48.f}}});
    plan.push_back({K::Equip, "", {}, 0, 1});
    plan.push_back({K::Fell, "Burners' Pine", {{0.f, 49.f}}});
    plan.push_back({K::Equip, "", {}, 0, 6});
    plan.push_back({K::Throw, "Burner West", {{0.f, 55.f}}, 0, 0, 14.f});
    plan.push_back({K::Equip, "", {}, 0, 1});
    plan.push_back({K::Fight, "Burner West", {}});
    plan.push_back({K::Fight, "Burner East", {}});
    plan.push_back({K::Equip, "", {}, 0, 4});
    for (int i = 0; i < 3; ++i)
        plan.push_back({K::Throw, "Burner Chief", {{0.f, 68.f}}, 0, 0, 16.f});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Burner Chief", {{0.f, 68.f}}, 0, 0, 18.f});
    return plan;
}

}  // namespace bc
