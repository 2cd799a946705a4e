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
        Talk,      // walk into a conversation zone, page through (N) and close it (Return)
        Buy,       // walk to a shop stand and buy (T) until the lock picks go up
        Enter,     // walk to a vehicle's door, pick its lock (L) when it is locked, get in (Return)
        Drive,     // drive the car (target) along the route, stop at its end and get out (Return)
        Paddle,    // paddle the raft (target) along the route (past the finish: until the level ends)
    };

    Kind kind = Kind::Fight;
    std::string target;            // the enemy's object name (Takedown, Shoot, Fight); the zone (Talk),
                                   // the stand (Buy), the vehicle (Enter, Drive, Paddle)
    std::vector<glm::vec2> route;  // waypoints walked first, in order
    int crouchFrom = 0;            // Takedown: the waypoint from which the bot walks crouched
    int weapon = 0;                // Equip: the weapon's index (0 bare hands, 1 the katana, 2 the pistol)
    float range = 14.f;            // Shoot: a target this near may be shot before the route ends
};

}  // namespace bc
