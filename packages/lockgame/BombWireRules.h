#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "packages/lockgame/LockGameOutcome.h"
#include "platform/reflect/FieldTypeOf.h"

namespace bc {

// The bomb: wires of different colours, a clue that names one of them (by colour, by place, or by its
// neighbour), and a timer. Cutting the named wire defuses it; cutting another, or the timer running out,
// sets it off.
class BombWireRules {
  public:
    enum class Colour : int { Red, Blue, Green, Yellow, White };
    static constexpr int kColours = 5;

    struct Settings {
        BC_DESIGNER_STRUCT
        int wires = 4;  // 2 to 5
        float seconds = 30.f;
    };

    BombWireRules(std::uint32_t seed, Settings s);
    BombWireRules(std::uint32_t seed) : BombWireRules(seed, Settings{}) {}

    LockGameOutcome update(float dt);
    LockGameOutcome cut(int wire);

    int wireCount() const { return static_cast<int>(wires_.size()); }
    Colour wire(int i) const { return wires_[static_cast<std::size_t>(i)]; }
    bool isCut(int i) const { return cut_ == i; }
    int answer() const { return answer_; }
    const std::string& clue() const { return clue_; }
    float timeLeft() const { return timeLeft_; }
    LockGameOutcome outcome() const { return outcome_; }

    static const char* colourName(Colour c);

  private:
    std::vector<Colour> wires_;
    int answer_ = 0;
    int cut_ = -1;
    std::string clue_;
    float timeLeft_ = 0.f;
    LockGameOutcome outcome_ = LockGameOutcome::Playing;
};

}  // namespace bc
