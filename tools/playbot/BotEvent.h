#pragma once
#include <string>

namespace bc {

// Something the bot saw happen in its run, as whoever watches the run is told of it: the story's lines
// and the moments worth a picture.
struct BotEvent {
    enum class Kind {
        Started,        // the intro panel's Start pressed: the mission runs
        TakedownBegun,  // the take-down key pressed behind `who`
        EnemyDown,      // `who` fell, to `cause`; `counted` of `of` now
        WeaponReady,    // `weapon` in hand and ready (`rounds` for the pistol)
        FireOpened,     // the fire key held with `who`, the task's target, in view (`rounds` left)
        Outcome,        // the level ended: `won`, `what` ended it, `unlocked` levels in the saves
        Step,           // a mission step done (`what`: a talk, a target, a walk, a purchase, a lock game,
                        // a crate delivered, the bomb planted)
    };
    enum class Cause {
        Takedown,
        Gun,
        Fists,
        Wrecked,  // a vehicle, by rocket
        Felled,   // a tree
        Broken,   // a breakable prop
        Burned,   // the flame weapon
        Thrown,   // a grenade or a blade
    };

    explicit BotEvent(Kind k = Kind::Started) : kind(k) {}

    Kind kind;
    double time = 0.0;  // seconds of game time since the level loaded
    std::string who;
    Cause cause = Cause::Gun;
    int weapon = 0;  // the player's weapon index (0 bare hands, 2 the pistol; `what` names any other)
    int rounds = 0;
    int counted = 0;  // the level's objective as its manager counts it: enemies, or the pedestrian-type
                      // count where the manager has it
    int of = 0;       // what the objective needs
    bool won = false;
    std::string what;  // Outcome: "the level-complete panel", "the level-failed panel", "the player died";
                       // Step: what was done; WeaponReady: the weapon's object name
    int unlocked = 0;  // Outcome: "LevelsUnlocked" in the saves
};

}  // namespace bc
