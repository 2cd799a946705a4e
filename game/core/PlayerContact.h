#pragma once

namespace bc {

class Collider;
class GameObject;
class PlayerView;

// Who may use a shop point or take a pickup, and whose weapons they sell and fill.
class PlayerContact {
  public:
    // A collider of the player's character: on an object tagged "Player" that carries the character
    // controller. The player's own reaching triggers (the take-down zone ahead of it) are tagged "Player"
    // too; without this, a stand would open its offer, and a pickup go, at arm's length, and a turn on the
    // spot would take the offer away while the player still stood inside.
    static bool isCharacter(const Collider& other);
    // The player's controller as the level manager ("GameManager") of `o`'s world names it; null when
    // either is missing. For the scene checks, which run before any component has started.
    static const PlayerView* levelPlayer(const GameObject& o);
};

}  // namespace bc
