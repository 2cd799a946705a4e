#include "tools/playbot/Routes.h"

#include "tools/playbot/LevelOneRoute.h"

namespace bc {

std::optional<std::vector<BotTask>> routeFor(int level) {
    switch (level) {
        case 1:
            return levelOneRoute();
        default:
            return std::nullopt;
    }
}

}  // namespace bc
