#include "tools/playbot/Routes.h"

#include "tools/playbot/LevelEightRoute.h"
#include "tools/playbot/LevelOneRoute.h"
#include "tools/playbot/LevelSevenRoute.h"
#include "tools/playbot/LevelSixRoute.h"

namespace bc {

std::optional<std::vector<BotTask>> routeFor(int level) {
    switch (level) {
        case 1:
            return levelOneRoute();
        case 6:
            return levelSixRoute();
        case 7:
            return levelSevenRoute();
        case 8:
            return levelEightRoute();
        default:
            return std::nullopt;
    }
}

}  // namespace bc
