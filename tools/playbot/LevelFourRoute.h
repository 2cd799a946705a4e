#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 4, the compound: the player starts outside the south wall (0, -32) facing +Z. Mara's talk, the
// gate guard on the road from behind, crouched; then east along the south wall (the road's camera watches
// z -4.5..0.5 west of the stores) and up the east alley behind its guard; then west behind the yard guard
// by the inner gate, and into the gate's zone: the pin lock. Through the opened gate, west along the house
// behind the strongbox's guard (-10, 19.5), into the strongbox's zone, and back out the way in to the road.
inline std::vector<BotTask> levelFourRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Talk, "Mara Talk", {{0.f, -29.f}}});
    plan.push_back({K::Takedown, "Gate Guard", {{0.f, -24.f}, {0.f, -20.f}, {0.2f, -16.6f}}, 1});
    plan.push_back(
        {K::Takedown, "Alley Guard", {{3.f, -15.f}, {10.f, -11.f}, {10.f, -4.f}, {10.1f, 0.4f}}, 2});
    plan.push_back({K::Takedown, "Yard Guard", {{10.f, 5.f}, {7.f, 7.f}, {4.2f, 8.4f}}, 1});
    plan.push_back({K::PickLock, "Gate Lock", {{2.f, 11.f}, {0.f, 13.f}}});
    plan.push_back(
        {K::Takedown, "Strongbox Guard", {{0.f, 17.5f}, {-5.f, 17.5f}, {-7.f, 18.6f}, {-9.4f, 19.5f}}, 1});
    plan.push_back({K::Collect, "", {{-13.f, 20.5f}}});
    plan.push_back({K::Collect,
                    "",
                    {{-8.f, 17.5f},
                     {0.f, 17.5f},
                     {0.f, 14.f},
                     {2.f, 11.f},
                     {4.2f, 8.4f},
                     {7.f, 7.f},
                     {10.f, 5.f},
                     {10.f, -4.f},
                     {10.f, -11.f},
                     {3.f, -15.f},
                     {0.f, -20.f},
                     {0.f, -26.f}}});
    return plan;
}

}  // namespace bc
