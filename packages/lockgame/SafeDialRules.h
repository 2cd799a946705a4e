#pragma once
#include <array>
#include <cstdint>

#include "packages/lockgame/LockGameOutcome.h"
#include "platform/reflect/FieldTypeOf.h"

namespace bc {

// The safe dial: a combination of three numbers on a dial of `numbers` marks. On the number of the
// current step the dial's catch gives (a click to listen for, a lamp to watch); setting the dial there
// takes the step, setting it anywhere else is a mistake. Three steps open the safe; too many mistakes
// jam it.
class SafeDialRules {
  public:
    struct Settings {
        BC_DESIGNER_STRUCT
        int numbers = 40;
        int mistakes = 3;  // the one that jams the safe
    };

    SafeDialRules(std::uint32_t seed, Settings s);
    SafeDialRules(std::uint32_t seed) : SafeDialRules(seed, Settings{}) {}

    // Turns the dial by whole marks (negative: the other way), wrapping round.
    void turn(int marks);
    // Whether the catch gives where the dial stands.
    bool atCatch() const;
    LockGameOutcome set();

    int dial() const { return dial_; }
    int step() const { return step_; }
    int mistakes() const { return mistakes_; }
    int combination(int i) const { return combination_[static_cast<std::size_t>(i)]; }
    LockGameOutcome outcome() const { return outcome_; }
    const Settings& settings() const { return settings_; }

  private:
    Settings settings_;
    std::array<int, 3> combination_{};
    int dial_ = 0;
    int step_ = 0;
    int mistakes_ = 0;
    LockGameOutcome outcome_ = LockGameOutcome::Playing;
};

}  // namespace bc
