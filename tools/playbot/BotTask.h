#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bc {

// One step of the bot's plan: where to walk (ground points, x and z) and what to do at the end.
struct BotTask {
    enum class Kind {
        Takedown,  // sneak up crouched behind an unaware enemy and press the take-down key
        Equip,     // switch to a weapon through its HUD key and wait until it is ready
        Shoot,     // walk to a vantage point and hold the fire key until the target is down
        Fight,     // close in and punch until the target is down
        Strike,    // close in on a training target and punch until it is defeated
        Talk,      // walk into a conversation zone, page through the talk and close it
        Collect,   // walk the route; done at its end (pickups and zones on the way)
        Buy,       // walk up to a shop point and press its buy key when it offers something
        PickLock,  // walk into the zone that opens a pin lock, then pick it by the lamp
    };

    Kind kind = Kind::Fight;
    std::string target;  // the enemy's object name (Takedown, Shoot, Fight), the training target's
                         // (Strike), the conversation zone's (Talk), the shop point's (Buy), the lock
                         // game's (PickLock)
    std::vector<glm::vec2> route;  // waypoints walked first, in order
    int crouchFrom = 0;            // Takedown: the waypoint from which the bot walks crouched
    int weapon = 0;                // Equip: the player's weapon index (0 bare hands, 2 the pistol)
    float range = 14.f;            // Shoot: a target this near may be shot before the route ends
};

}  // namespace bc
