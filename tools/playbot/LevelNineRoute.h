#pragma once
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// Level 9, the river: the player starts on the south bank at (-10, -85) facing north, the boatman's zone
// 6 m ahead. The pistol for the bank's two gunmen (at (-17, -60) by the fence and (-9, -50)) and the
// jetty's pair (z -42..-40), then the raft at the jetty (-4.6, -34), boarded from the bank, and paddled
// down the middle of the river to the finishing gate at (0, 112), over the river's two stretches.
inline std::vector<BotTask> levelNineRoute() {
    using K = BotTask::Kind;
    std::vector<BotTask> plan;
    plan.push_back({K::Talk, "Talk Fen", {{-10.f, -79.f}}});
    plan.push_back({K::Equip, "", {}, 0, 2});
    plan.push_back({K::Shoot, "Bank Gunman 1", {{-10.f, -70.f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Bank Gunman 2", {{-10.f, -64.f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Jetty Thug A", {{-10.f, -56.f}}, 0, 0, 16.f});
    plan.push_back({K::Shoot, "Jetty Thug B", {{-10.f, -52.f}}, 0, 0, 16.f});
    plan.push_back({K::Enter, "Raft", {{-9.f, -40.f}, {-7.6f, -34.f}}});
    plan.push_back({K::Paddle, "Raft", {{-2.f, -22.f}, {0.f, -5.f}, {0.f, 30.f}}});
    plan.push_back({K::Paddle, "Raft", {{0.f, 70.f}, {0.f, 116.f}}});
    return plan;
}

}  // namespace bc
