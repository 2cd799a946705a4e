#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 7, Dockside Works: the player starts at (0, -44) facing +Z, Ines's talk zone just ahead. The two
// crates (-4, -36) and (4, -34) go onto the loading bay (0, -22), side by side; that opens the gate at
// z -12. The yard's guards stand with their backs to it: take-downs from behind. Then Ines on the radio
// (-4, 8), the wired office door (its zone at (-10.5, 12.5)), through it to the foreman's safe (its zone at
// (-12, 18.5)), back out and to the bomb site by the fuel tanks (10, 23); the explosion scene ends it.
inline std::vector<BotTask> levelSevenRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Talk, "Talk Ines", {{0.f, -40.f}}});
    plan.push_back({K::Carry, "D_Crate A", {{-0.9f, -24.f}, {-0.9f, -23.3f}}});
    plan.push_back({K::Carry, "D_Crate B", {{0.9f, -24.f}, {0.9f, -23.3f}}});
    plan.push_back(
        {K::Takedown, "Yard Guard 1", {{2.5f, -20.f}, {2.f, -14.f}, {-1.f, -8.f}, {-3.f, -3.6f}}, 2});
    plan.push_back({K::Takedown, "Yard Guard 2", {{1.f, -2.f}, {3.5f, 3.f}, {4.5f, 4.7f}}, 0});
    plan.push_back({K::Talk, "Talk Radio", {{-4.f, 8.f}}});
    plan.push_back({K::Wire, "DoorTrap", {{-10.5f, 12.5f}}});
    plan.push_back({K::Safe, "SafeDial", {{-10.5f, 14.f}, {-10.5f, 17.f}, {-12.f, 18.f}}});
    plan.push_back(
        {K::Plant, "Fuel Tanks", {{-10.5f, 17.f}, {-10.5f, 13.f}, {-7.f, 12.5f}, {6.f, 20.f}, {10.f, 23.f}}});
    return plan;
}

}  // namespace bc
