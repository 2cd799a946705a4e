#include "tools/playbot/Routes.h"

#include "tools/playbot/LevelOneRoute.h"
#include "tools/playbot/LevelFiveRoute.h"

namespace bc {

std::optional<std::vector<BotTask>> routeFor(int level) {
    switch (level) {
        case 1:
            return levelOneRoute();
        case 5:
            return levelFiveRoute();
        default:
            return std::nullopt;
    }
}

}  // namespace bc
