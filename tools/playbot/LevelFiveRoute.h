#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 5, Downtown: the player starts on the avenue's west sidewalk at (-7, -60) facing north. Rico's
// talk zone is 5 m ahead, the pick stand's counter at (-8.6, -46) (its buying spot a metre east of it).
// Then the pistol for the lot's two patrols (walking short loops at x -17..-16, z -20..-12 and 2..10),
// the locked car at (-10, -8) by its driver's door on the west, the drive to Joe's car stop at (0, 34)
// (out, his talk), on foot through the gap at the west end of the lookouts' barrier (z 47, the gap at x
// -6.5..-5) to shoot its three lookouts (loops at x 4..5, z 60..68, x -7.5..-6.5, z 56..64 and x 5..6, z 78..86), back to the
// car's west door, and on up the avenue, round the roadworks (half the road shut at z 60 west,
// 85 east, 110 west), to the car stop at (0, 180).
inline std::vector<BotTask> levelFiveRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Talk, "Talk Rico", {{-7.f, -55.f}}});
    plan.push_back({K::Buy, "Pick Stand", {{-7.f, -48.f}, {-7.4f, -46.f}}});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Lot Patrol 1/Guard", {{-7.f, -34.f}, {-8.f, -26.f}}, 0, 0, 14.f});
    plan.push_back({K::Shoot, "Lot Patrol 2/Guard", {{-7.f, -14.f}, {-6.f, -2.f}}, 0, 0, 16.f});
    plan.push_back({K::Enter, "Red Car", {{-6.f, -2.f}, {-12.6f, -2.f}, {-12.6f, -8.f}}});
    plan.push_back({K::Drive, "Red Car", {{-9.f, 4.f}, {-2.f, 16.f}, {0.f, 34.f}}});
    plan.push_back({K::Talk, "Talk Joe", {}});
    plan.push_back({K::Shoot, "Lookout 2/Guard", {{-5.75f, 40.f}, {-5.75f, 44.f}}, 0, 0, 18.f});
    plan.push_back({K::Shoot, "Lookout 1/Guard", {{-5.75f, 50.f}, {-2.f, 54.f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Lookout 3/Guard", {{1.5f, 56.f}, {2.f, 66.f}}, 0, 0, 16.f});
    plan.push_back({K::Enter, "Red Car", {{2.f, 60.f}, {-2.f, 54.f}, {-5.75f, 50.f}, {-5.75f, 44.f}, {-3.f, 38.f}, {-2.6f, 34.f}}});
    plan.push_back({K::Drive,
                    "Red Car",
                    {{0.f, 40.f},
                     {2.f, 52.f},
                     {2.f, 66.f},
                     {-2.f, 77.f},
                     {-2.f, 91.f},
                     {2.f, 102.f},
                     {2.f, 116.f},
                     {0.f, 140.f},
                     {0.f, 180.f}}});
    return plan;
}

}  // namespace bc
