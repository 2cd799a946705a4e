#pragma once

namespace bc {

class GameObject;

// How a taken cash or ammunition pickup goes.
class Pickup {
  public:
    // Hides the pickup (every renderer of it and below it), switches off the first collider on it or its
    // parents, and destroys it 2 s later.
    static void vanish(GameObject& pickup);

    static constexpr float kRemoveAfter = 2.f;
};

}  // namespace bc
