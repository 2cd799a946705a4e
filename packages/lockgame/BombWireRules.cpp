/*
 * Builds a wire puzzle from a seed and decides its outcome. The constructor draws the wires, the
 * answer and the clue in that order from one dice sequence, so adding or moving a draw changes the
 * puzzle a seed gives. After that, update and cut share outcome_, and once it leaves Playing
 * neither changes anything.
 */
#include "packages/lockgame/BombWireRules.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace bc {

namespace {

const char* ordinal(int i) {
    static constexpr std::array<const char*, 5> kNames{"first", "second", "third", "fourth", "fifth"};
    return kNames[static_cast<std::size_t>(i)];
}

}  // namespace

const char* BombWireRules::colourName(Colour c) {
    static constexpr std::array<const char*, kColours> kNames{"red", "blue", "green", "yellow", "white"};
    return kNames[static_cast<std::size_t>(c)];
}

BombWireRules::BombWireRules(std::uint32_t seed, Settings s) : timeLeft_(std::max(1.f, s.seconds)) {
    LockGameDice dice(seed);
    // Settings outside 2 to 5 are pulled in: the palette has five distinct colours, and one wire
    // would leave nothing to choose.
    const int count = std::clamp(s.wires, 2, kColours);
    // Distinct colours: shuffle the palette and take the first ones.
    std::array<Colour, kColours> palette{Colour::Red, Colour::Blue, Colour::Green, Colour::Yellow,
                                         Colour::White};
    for (int i = kColours - 1; i > 0; --i)
        std::swap(palette[static_cast<std::size_t>(i)], palette[static_cast<std::size_t>(dice.below(i + 1))]);
    wires_.assign(palette.begin(), palette.begin() + count);
    answer_ = dice.below(count);
    const char* name = colourName(wire(answer_));
    // The neighbour clue needs a wire to the left, so answer 0 draws from the first two kinds
    // only. With answer 2, case 1 says "third" and the default case names the colour of wire 1.
    switch (answer_ > 0 ? dice.below(3) : dice.below(2)) {
        case 0:
            clue_ = fmt::format("Cut the {} wire.", name);
            break;
        case 1:
            clue_ = fmt::format("Cut the {} wire from the left.", ordinal(answer_));
            break;
        default:
            clue_ = fmt::format("Cut the wire right of the {} one.", colourName(wire(answer_ - 1)));
            break;
    }
}

LockGameOutcome BombWireRules::update(float dt) {
    if (outcome_ != LockGameOutcome::Playing || dt <= 0.f) return outcome_;
    timeLeft_ = std::max(0.f, timeLeft_ - dt);
    if (timeLeft_ <= 0.f) outcome_ = LockGameOutcome::Lost;
    return outcome_;
}

LockGameOutcome BombWireRules::cut(int wire) {
    // An index with no wire costs nothing: the round goes on and cut_ stays as it was.
    if (outcome_ != LockGameOutcome::Playing || wire < 0 || wire >= wireCount()) return outcome_;
    cut_ = wire;
    outcome_ = wire == answer_ ? LockGameOutcome::Won : LockGameOutcome::Lost;
    return outcome_;
}

}  // namespace bc
