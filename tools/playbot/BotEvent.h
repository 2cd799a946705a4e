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
        Done,           // a mission step finished: `what` it was (a talk, a crate, a lock game, the bomb)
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
    int counted = 0;  // enemies the level manager has counted
    int of = 0;       // enemies the level needs
    bool won = false;
    std::string what;  // Outcome: "the level-complete panel", "the level-failed panel", "the player died";
                       // WeaponReady: the weapon's object name
    int unlocked = 0;  // Outcome: "LevelsUnlocked" in the saves
};

}  // namespace bc
