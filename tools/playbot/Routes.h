#pragma once
#include <optional>
#include <vector>

#include "tools/playbot/BotTask.h"

namespace bc {

// The bot's plan for each level it can play, by build index; none for a level it has no route for.
std::optional<std::vector<BotTask>> routeFor(int level);

}  // namespace bc
