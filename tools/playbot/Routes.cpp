#include "tools/playbot/Routes.h"

#include "tools/playbot/LevelEightRoute.h"
#include "tools/playbot/LevelFourRoute.h"
#include "tools/playbot/LevelOneRoute.h"
#include "tools/playbot/LevelSevenRoute.h"
#include "tools/playbot/LevelSixRoute.h"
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
