/*
 * Checks the rule that entry 0 of a player's PlayerWeapons must be a HandToHand weapon. The tests
 * build scene JSON around one player, run it through the loader's validation and compare the whole
 * error list, path and wording included, so an extra error fails a case just as a missing one
 * does. One refused scene also goes through the real load, to see that nothing of it stays in the
 * world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameWorld.h"

using namespace bc;
using namespace bc::test;

namespace {

// A player object whose PlayerScript gets `fields`, with two weapons under it: bare hands and a katana.
std::string playerWith(const std::string& fields) {
    // The text is pasted between the braces of the fields object, so it must be bare JSON members:
    // "pressed": true becomes {"pressed": true}. The ids hands and katana are what "#hands" and
    // "#katana" refer to.
    return R"({"objects": [{"name": "Hero", "components": [{"type": "PlayerScript", "fields": {)" + fields +
           R"(}}], "children": [
        {"template": "templates/weapons/BareHands.json", "id": "hands"},
        {"template": "templates/weapons/Katana.json", "id": "katana"}]}]})";
}

std::vector<std::string> errorsOf(GameWorld& w, const std::string& json) {
    std::vector<std::string> out;
    for (const LoadError& e : w.loader->validateText(json, "level.json"))
        out.push_back(e.text());
    return out;
}

TEST(WeaponListCheck, APlayerWhoseInventoryDoesNotStartWithBareHandsIsRefused) {
    GameWorld w;
    const std::string at = "level.json:/objects/0/components/0";
    struct Case {
        const char* name;
        std::string json;
        std::string error;
    };
    // A missing list is reported at the component itself, a list that is present but wrong at
    // /fields/PlayerWeapons below it.
    const Case cases[] = {
        {"no list", playerWith(R"("pressed": true)"),
         at + ": PlayerScript on \"Hero\": PlayerWeapons is empty; entry 0 must be the bare hands "
              "(HandToHand)"},
        {"an empty list", playerWith(R"("PlayerWeapons": [])"),
         at + "/fields/PlayerWeapons: PlayerScript on \"Hero\": PlayerWeapons is empty; entry 0 must be the "
              "bare "
              "hands (HandToHand)"},
        {"a katana first", playerWith(R"("PlayerWeapons": [{"ref": "#katana"}, {"ref": "#hands"}])"),
         at + "/fields/PlayerWeapons: PlayerScript on \"Hero\": PlayerWeapons[0] is not HandToHand; entry 0 "
              "must "
              "be the bare hands"},
        {"the shipped player given an empty list",
         R"({"objects": [{"template": "templates/Player.json", "name": "P1",
             "components": [{"type": "PlayerScript", "fields": {"PlayerWeapons": []}}]}]})",
         at + "/fields/PlayerWeapons: PlayerScript on \"P1\": PlayerWeapons is empty; entry 0 must be the "
              "bare "
              "hands (HandToHand)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorsOf(w, c.json), std::vector<std::string>{c.error}) << c.name;

    // Refused by the game's own load too, and the world is left as it was.
    EXPECT_FALSE(w.loader->loadSceneText(cases[2].json, "level.json").ok());
    // Inactive objects are searched too, so a half-loaded player left switched off would be found.
    EXPECT_EQ(w.world->findIncludingInactive("Hero"), nullptr);
}

TEST(WeaponListCheck, BareHandsFirstLoads) {
    GameWorld w;
    EXPECT_TRUE(
        errorsOf(w, playerWith(R"("PlayerWeapons": [{"ref": "#hands"}, {"ref": "#katana"}])")).empty());
    EXPECT_TRUE(w.loader->validate("templates/Player.json").empty());
}

}  // namespace
