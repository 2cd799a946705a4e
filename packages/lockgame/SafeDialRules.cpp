/*
 * Draws a combination from a seed and judges the player's turns and settings against it; once the
 * game is won or lost, turning and setting change nothing.
 */
#include "packages/lockgame/SafeDialRules.h"

#include <algorithm>

namespace bc {

SafeDialRules::SafeDialRules(std::uint32_t seed, Settings s) : settings_(s) {
    settings_.numbers = std::max(4, s.numbers);
    settings_.mistakes = std::max(1, s.mistakes);
    LockGameDice dice(seed);
    // Each number differs from the one before and from the start, so every step needs a turn.
    int before = 0;
    for (int& n : combination_) {
        n = (before + 1 + dice.below(settings_.numbers - 1)) % settings_.numbers;
        before = n;
    }
}

void SafeDialRules::turn(int marks) {
    if (outcome_ != LockGameOutcome::Playing) return;
    const int n = settings_.numbers;
    // The second + n lifts a negative remainder back onto the dial: with 40 marks, one left from 0
    // gives -1 % 40 = -1, then 39.
    dial_ = ((dial_ + marks) % n + n) % n;
}

bool SafeDialRules::atCatch() const {
    // The outcome is tested first because a win leaves step_ at 3, one past the combination's last
    // index.
    return outcome_ == LockGameOutcome::Playing && dial_ == combination_[static_cast<std::size_t>(step_)];
}

LockGameOutcome SafeDialRules::set() {
    if (outcome_ != LockGameOutcome::Playing) return outcome_;
    if (atCatch()) {
        if (++step_ == static_cast<int>(combination_.size())) outcome_ = LockGameOutcome::Won;
    } else if (++mistakes_ >= settings_.mistakes) {
        outcome_ = LockGameOutcome::Lost;
    }
    return outcome_;
}

}  // namespace bc
