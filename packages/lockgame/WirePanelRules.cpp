/*
 * Keeps each colour's wire as a list of cells in the order drawn, starting at the terminal that
 * was pressed. press picks a wire, drag extends or shortens it, and release lets it go but leaves
 * its cells on the board. update runs the clock. Once the outcome is settled, press, drag and
 * update change nothing.
 */
#include "packages/lockgame/WirePanelRules.h"

#include <algorithm>
#include <cstdlib>

namespace bc {

namespace {

// One board with a known way through (each pair's wire along the edges and a bend), turned and mirrored
// by the dice into eight boards.
struct Ends {
    int ax, ay, bx, by;
};
constexpr std::array<Ends, WirePanelRules::kWires> kBoard{
    {{0, 0, 4, 0}, {0, 1, 2, 3}, {4, 1, 4, 4}, {0, 4, 3, 4}}};

}  // namespace

bool WirePanelRules::neighbours(int a, int b) {
    const int ax = a % kSize, ay = a / kSize, bx = b % kSize, by = b / kSize;
    // One step across or down, no diagonals. Cells 4 and 5 follow each other in number but lie at
    // (4, 0) and (0, 1), five steps apart, so they are not neighbours.
    return std::abs(ax - bx) + std::abs(ay - by) == 1;
}

WirePanelRules::WirePanelRules(std::uint32_t seed, Settings s) : timeLeft_(std::max(1.f, s.seconds)) {
    terminals_.fill(kNone);
    LockGameDice dice(seed);
    const int turn = dice.below(8);
    // Each bit of turn is one change: 1 mirrors x, 2 mirrors y, 4 swaps the two. With turn 5, (0,
    // 1) becomes (4, 1), then (1, 4), which is cell 21. Neighbours stay neighbours, so the way
    // through survives.
    const auto place = [turn](int x, int y) {
        if (turn & 1) x = kSize - 1 - x;
        if (turn & 2) y = kSize - 1 - y;
        if (turn & 4) std::swap(x, y);
        return cellAt(x, y);
    };
    for (int c = 0; c < kWires; ++c) {
        const Ends& e = kBoard[static_cast<std::size_t>(c)];
        terminals_[static_cast<std::size_t>(place(e.ax, e.ay))] = c;
        terminals_[static_cast<std::size_t>(place(e.bx, e.by))] = c;
    }
}

int WirePanelRules::wireAt(int cell) const {
    for (int c = 0; c < kWires; ++c) {
        const auto& w = wires_[static_cast<std::size_t>(c)];
        if (std::find(w.begin(), w.end(), cell) != w.end()) return c;
    }
    return kNone;
}

void WirePanelRules::cutBack(int colour, std::size_t keep) {
    auto& w = wires_[static_cast<std::size_t>(colour)];
    if (w.size() > keep) w.resize(keep);
    // A cut opens the pair again, so the wire has to reach its far terminal once more to count.
    joined_[static_cast<std::size_t>(colour)] = false;
}

void WirePanelRules::press(int cell) {
    if (outcome_ != LockGameOutcome::Playing || cell < 0 || cell >= kCells) return;
    if (const int t = terminal(cell); t != kNone) {
        // A terminal starts its wire afresh.
        cutBack(t, 0);
        wires_[static_cast<std::size_t>(t)].push_back(cell);
        drawing_ = t;
        return;
    }
    if (const int c = wireAt(cell); c != kNone) {
        // On a wire: go on drawing from there.
        const auto& w = wires_[static_cast<std::size_t>(c)];
        // The + 1 keeps the pressed cell itself: on a wire 0, 1, 2, 3, pressing 2 finds index 2
        // and keeps three cells.
        cutBack(c, static_cast<std::size_t>(std::find(w.begin(), w.end(), cell) - w.begin()) + 1);
        drawing_ = c;
    }
}

void WirePanelRules::drag(int cell) {
    if (outcome_ != LockGameOutcome::Playing || drawing_ == kNone || cell < 0 || cell >= kCells) return;
    auto& w = wires_[static_cast<std::size_t>(drawing_)];
    if (w.empty() || cell == w.back()) return;
    if (const auto back = std::find(w.begin(), w.end(), cell); back != w.end()) {
        cutBack(drawing_, static_cast<std::size_t>(back - w.begin()) + 1);
        return;
    }
    // A cell that doesn't touch the wire's end is ignored, so a fast pointer that skips cells adds
    // nothing until it is beside the end again.
    if (!joined(drawing_) && neighbours(w.back(), cell)) extend(cell);
}

void WirePanelRules::extend(int cell) {
    const int t = terminal(cell);
    if ((t != kNone && t != drawing_) || wireAt(cell) != kNone) return;  // no crossing
    auto& w = wires_[static_cast<std::size_t>(drawing_)];
    w.push_back(cell);
    // The wire's starting terminal is already on the wire and was turned away above, so a terminal
    // of this colour here is the far one.
    if (t != drawing_) return;
    joined_[static_cast<std::size_t>(drawing_)] = true;
    // Letting go on joining makes further drags do nothing until the next press.
    drawing_ = kNone;
    if (std::all_of(joined_.begin(), joined_.end(), [](bool j) { return j; }))
        outcome_ = LockGameOutcome::Won;
}

void WirePanelRules::release() {
    drawing_ = kNone;
}

LockGameOutcome WirePanelRules::update(float dt) {
    if (outcome_ != LockGameOutcome::Playing || dt <= 0.f) return outcome_;
    timeLeft_ = std::max(0.f, timeLeft_ - dt);
    if (timeLeft_ <= 0.f) outcome_ = LockGameOutcome::Lost;
    return outcome_;
}

}  // namespace bc
