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
        Rocket,    // walk to a vantage point, face the vehicle and hold fire until it is wrecked
        Plant,     // walk onto a bomb site and hold the plant key until the bar is full
        Fell,      // walk up to a tree or a prop and strike it with what is in hand until it falls or breaks
        Carry,     // pick up a crate (T), carry it along the route and put it down (T)
        Safe,      // walk into the safe's zone and crack the dial: arrows until the lamp lights, Return
        Throw,     // walk within the task's range of the target and throw the throwable in hand (G)
        Wire,      // walk into a trap's zone, read its clue and cut the wire it names (1-4)
        Flame,     // close in, face the target and hold the flame weapon's fire until it is down
        Enter,     // walk to a vehicle's door, pick its lock (L) when it is locked, get in (Return)
        Drive,     // drive the car (target) along the route, stop at its end and get out (Return)
        Paddle,    // paddle the raft (target) along the route (past the finish: until the level ends)
    };

    Kind kind = Kind::Fight;
    std::string target;            // the enemy's object name (Takedown, Shoot, Fight, Rocket, Fell, Throw,
                                   // Flame), the training target's (Strike), the conversation zone's (Talk),
                                   // the shop point's (Buy), the site's (Plant), the crate's (Carry), the
                                   // lock game's (PickLock, Safe, Wire), the vehicle's (Enter, Drive, Paddle)
    std::vector<glm::vec2> route;  // waypoints walked first, in order
    int crouchFrom = 0;            // Takedown: the waypoint from which the bot walks crouched
    int weapon = 0;                // Equip: the weapon index (0 hands, 1 katana, 2 pistol, 5 grenades)
    float range = 14.f;            // Shoot, Throw, Flame: a target this near may be hit before the route ends
};

}  // namespace bc
