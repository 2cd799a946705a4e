/*
 * Picks the task list for a level number by calling that level's own route function.
 */
#include "tools/playbot/Routes.h"

#include "tools/playbot/LevelEightRoute.h"
#include "tools/playbot/LevelFiveRoute.h"
#include "tools/playbot/LevelFourRoute.h"
#include "tools/playbot/LevelNineRoute.h"
#include "tools/playbot/LevelOneRoute.h"
#include "tools/playbot/LevelSevenRoute.h"
#include "tools/playbot/LevelSixRoute.h"
#include "tools/playbot/LevelTenRoute.h"
#include "tools/playbot/LevelThreeRoute.h"
#include "tools/playbot/LevelTwoRoute.h"

namespace bc {

// A new level needs both its include above and a case here: without the case the code still
// compiles, and the number ends in the default with no route.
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
        case 5:
            return levelFiveRoute();
        case 6:
            return levelSixRoute();
        case 7:
            return levelSevenRoute();
        case 8:
            return levelEightRoute();
        case 9:
            return levelNineRoute();
        case 10:
            return levelTenRoute();
        default:
            // Numbers such as 0 or 11 end here; a caller must test the optional before reading it.
            return std::nullopt;
    }
}

}  // namespace bc
