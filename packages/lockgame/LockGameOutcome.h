#pragma once
#include <cstdint>
#include <random>

namespace bc {

// Where a mini-game stands: still playing, or decided for good.
enum class LockGameOutcome : std::uint8_t { Playing, Won, Lost };

// The mini-games' dice: the standard engine, whose sequence is the same everywhere for a seed, and draws
// made from it by plain remainders so that a seed gives the same puzzle on every library.
class LockGameDice {
  public:
    explicit LockGameDice(std::uint32_t seed) : engine_(seed) {}
    // 0 to n - 1.
    int below(int n) { return n > 0 ? static_cast<int>(engine_() % static_cast<std::uint32_t>(n)) : 0; }
    // lo to hi, both included.
    float between(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(engine_() % 10001u) / 10000.f;
    }

  private:
    std::mt19937 engine_;
};

}  // namespace bc
