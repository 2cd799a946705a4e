#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 1, Old Town: the player starts at (0, -30) facing +Z. The two guards on the approach stand with
// their backs to it, each behind a low wall (A at x -5..-1, z -14; B at x 2..5, z -4): the route passes
// the walls' east ends and comes up behind each guard crouched. Then the pistol: the cross street's pair
// and its gunman from the crossing, the courtyard's group from its open south side, the canal thug through
// the gap west of the main street (z 2..14).
inline std::vector<BotTask> levelOneRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Takedown, "Guard South 1", {{0.f, -20.f}, {0.2f, -15.5f}, {-1.2f, -13.2f}}, 1});
    plan.push_back({K::Takedown, "Guard South 2", {{0.3f, -9.f}, {1.2f, -5.f}, {2.6f, -3.0f}}, 0});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Partner A", {{1.f, 2.f}, {3.f, 6.f}}, 0, 0, 14.f});
    plan.push_back({K::Shoot, "Partner B", {{3.f, 6.f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Street Gunman", {{8.f, 7.f}, {12.f, 7.5f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Courtyard Thug 1", {{4.f, 8.f}, {3.f, 11.f}}, 0, 0, 14.f});
    plan.push_back({K::Shoot, "Courtyard Thug 2", {{3.f, 11.f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Courtyard Knife", {{3.f, 11.f}}, 0, 0, 18.f});
    plan.push_back({K::Shoot, "Courtyard Gunman", {{2.f, 13.f}}, 0, 0, 18.f});
    plan.push_back({K::Shoot, "Canal Thug", {{0.f, 11.5f}, {-4.f, 9.f}, {-9.f, 8.f}}, 0, 0, 16.f});
    return plan;
}

}  // namespace bc
