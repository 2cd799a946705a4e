#pragma once
#include <cstdint>

namespace bc {

class World;

// Game time stopped while a full-screen ad is up: the time scale it had is kept, set to 0 with a hold of
// its own (a scene's time keeper leaves it alone), and given back when the ad closes. A release without a
// freeze does nothing, so a stray network callback cannot start or stop the game.
class AdTimeFreeze {
  public:
    explicit AdTimeFreeze(std::uint32_t hold) : hold_(hold) {}

    void freeze(World& world);
    void release(World& world);
    bool frozen() const { return frozen_; }
    float keptScale() const { return kept_; }

  private:
    std::uint32_t hold_;
    float kept_ = 1.f;
    bool frozen_ = false;
};

}  // namespace bc
