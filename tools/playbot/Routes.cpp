#include "tools/playbot/Routes.h"

#include "tools/playbot/LevelFiveRoute.h"
#include "tools/playbot/LevelNineRoute.h"
#include "tools/playbot/LevelOneRoute.h"
#include "tools/playbot/LevelTenRoute.h"

namespace bc {

std::optional<std::vector<BotTask>> routeFor(int level) {
    switch (level) {
        case 1:
            return levelOneRoute();
        case 5:
            return levelFiveRoute();
        case 9:
            return levelNineRoute();
        case 10:
            return levelTenRoute();
        default:
            return std::nullopt;
    }
}

}  // namespace bc
