#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "packages/lockgame/LockGameOutcome.h"
#include "platform/reflect/FieldTypeOf.h"

namespace bc {

// The wire panel: a 5 x 5 board with pairs of coloured terminals. A wire is drawn from a terminal
// through neighbouring cells to the other terminal of its colour; a cell holds one wire, so wires never
// cross, and drawing back over a wire's own cells takes them up again. Every pair joined before the
// timer runs out wins; the timer running out loses.
class WirePanelRules {
  public:
    static constexpr int kSize = 5;
    static constexpr int kCells = kSize * kSize;
    static constexpr int kWires = 4;
    static constexpr int kNone = -1;

    struct Settings {
        BC_DESIGNER_STRUCT
        float seconds = 60.f;
    };

    WirePanelRules(std::uint32_t seed, Settings s);
    WirePanelRules(std::uint32_t seed) : WirePanelRules(seed, Settings{}) {}

    // A finger (or the cursor's button) goes down on a cell, moves onto one, comes up.
    void press(int cell);
    void drag(int cell);
    void release();
    LockGameOutcome update(float dt);

    // The colour whose terminal is on the cell, or kNone.
    int terminal(int cell) const { return terminals_[static_cast<std::size_t>(cell)]; }
    // The colour whose wire runs through the cell (its terminals included once drawn), or kNone.
    int wireAt(int cell) const;
    bool joined(int colour) const { return joined_[static_cast<std::size_t>(colour)]; }
    int drawing() const { return drawing_; }
    const std::vector<int>& wire(int colour) const { return wires_[static_cast<std::size_t>(colour)]; }
    float timeLeft() const { return timeLeft_; }
    LockGameOutcome outcome() const { return outcome_; }

    static int cellAt(int x, int y) { return y * kSize + x; }
    static bool neighbours(int a, int b);

  private:
    void extend(int cell);
    void cutBack(int colour, std::size_t keep);

    std::array<int, kCells> terminals_{};
    std::array<std::vector<int>, kWires> wires_;
    std::array<bool, kWires> joined_{};
    int drawing_ = kNone;
    float timeLeft_ = 60.f;
    LockGameOutcome outcome_ = LockGameOutcome::Playing;
};

}  // namespace bc
