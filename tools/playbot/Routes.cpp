#include "tools/playbot/Routes.h"

#include "tools/playbot/LevelFourRoute.h"
#include "tools/playbot/LevelOneRoute.h"
#include "tools/playbot/LevelThreeRoute.h"
#include "tools/playbot/LevelTwoRoute.h"

namespace bc {

std::optional<std::vector<BotTask>> routeFor(int level) {
    switch (level) {
        case 1:
            return levelOneRoute();
        case 2:
            return levelTwoRoute();
        case 3:
            return levelThreeRoute();
        case 4:
            return levelFourRoute();
        default:
            return std::nullopt;
    }
}

}  // namespace bc
