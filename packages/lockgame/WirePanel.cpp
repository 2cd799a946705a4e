/*
 * Turns arrow keys and the first pointer into press, drag and release calls on the wire rules, and
 * paints the board's state onto the cell images. Each play step reads the keys, then the pointer,
 * then runs the timer. Both inputs share one cursor and one wire being drawn. begin has to create
 * the rules before play, which uses them unchecked.
 */
#include "packages/lockgame/WirePanel.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {
constexpr Color kEmpty{0.14f, 0.15f, 0.18f, 1.f};
constexpr Color kCursor{0.32f, 0.34f, 0.4f, 1.f};
}  // namespace

void WirePanel::reflect(TypeRegistry& r) {
    r.structure<WirePanelRules::Settings>("WirePanelRules.Settings")
        .field<&WirePanelRules::Settings::seconds>("seconds");
    auto t = r.add<WirePanel>();
    reflectShared(t)
        .field<&WirePanel::settings>("settings")
        .field<&WirePanel::cells>("cells")
        .field<&WirePanel::timerText>("timerText")
        .op<&WirePanel::Grab>("Grab");
}

// A copy takes the set-up only. The running game, the cursor and the pointer state start at their
// defaults, so the copy needs its own begin.
WirePanel::WirePanel(const WirePanel& o)
    : LockMiniGame(o), settings(o.settings), cells(o.cells), timerText(o.timerText) {}

Color WirePanel::colourOf(int wire) {
    static constexpr std::array<Color, WirePanelRules::kWires> kColours{{{0.9f, 0.2f, 0.15f, 1.f},
                                                                         {0.2f, 0.45f, 0.95f, 1.f},
                                                                         {0.2f, 0.8f, 0.3f, 1.f},
                                                                         {0.98f, 0.85f, 0.15f, 1.f}}};
    return wire >= 0 && wire < WirePanelRules::kWires ? kColours[static_cast<std::size_t>(wire)] : kEmpty;
}

void WirePanel::begin(std::uint32_t seedToUse) {
    rules_.emplace(seedToUse, settings);
}

void WirePanel::MoveCursor(int dx, int dy) {
    if (!playing()) return;
    // Column and row are clamped apart, so a move at the edge stays put and does not run on into
    // the next row: right from cell 4 (column 4, row 0) gives column 4 and cell 4 again.
    const int x = std::clamp(cursor_ % WirePanelRules::kSize + dx, 0, WirePanelRules::kSize - 1);
    const int y = std::clamp(cursor_ / WirePanelRules::kSize + dy, 0, WirePanelRules::kSize - 1);
    cursor_ = WirePanelRules::cellAt(x, y);
    // With a wire held, moving the cursor draws, and that may join the last pair, so the outcome
    // is reported at once.
    if (rules_->drawing() != WirePanelRules::kNone) rules_->drag(cursor_);
    report(rules_->outcome());
}

void WirePanel::Grab() {
    if (!playing()) return;
    if (rules_->drawing() != WirePanelRules::kNone)
        rules_->release();
    else
        rules_->press(cursor_);
}

void WirePanel::PointerAt(int cell, bool down, bool held) {
    if (!playing()) return;
    if (down && cell >= 0) {
        cursor_ = cell;
        rules_->press(cell);
        // A press on a bare cell starts no wire, so sliding on from it leaves the board alone. If
        // the keys already hold a wire, the pointer takes it over here.
        pointerDrawing_ = rules_->drawing() != WirePanelRules::kNone;
    } else if (held && pointerDrawing_ && cell >= 0) {
        cursor_ = cell;
        rules_->drag(cell);
    } else if (!held && pointerDrawing_) {
        // While the pointer is held off the cells (-1) no branch runs, so the wire waits for it to
        // come back; it is let go only when the hold ends.
        pointerDrawing_ = false;
        rules_->release();
    }
    report(rules_->outcome());
}

int WirePanel::cellUnder(const glm::vec2& screenPoint) const {
    for (std::size_t i = 0; i < cells.size() && i < static_cast<std::size_t>(WirePanelRules::kCells); ++i)
        if (const Image* c = cells[i].get())
            if (const auto* rt = c->gameObject().getComponent<RectTransform>();
                rt && rt->screenRect().contains(screenPoint))
                return static_cast<int>(i);
    return -1;
}

void WirePanel::readKeys() {
    const Input* input = world().service<Input>();
    if (!input) return;
    if (input->getKeyDown(KeyCode::LeftArrow)) MoveCursor(-1, 0);
    if (input->getKeyDown(KeyCode::RightArrow)) MoveCursor(1, 0);
    if (input->getKeyDown(KeyCode::UpArrow)) MoveCursor(0, -1);
    if (input->getKeyDown(KeyCode::DownArrow)) MoveCursor(0, 1);
}

void WirePanel::readPointer() {
    const Input* input = world().service<Input>();
    if (!input || input->pointerCount() == 0) {
        // A pointer that has vanished can't report its own release, so the wire is let go here.
        if (pointerDrawing_) PointerAt(-1, false, false);
        return;
    }
    const Pointer& p = input->pointer(0);
    // The frame the pointer comes up counts as not held, so the wire is let go in that same frame.
    PointerAt(cellUnder(p.position), p.down, p.held && !p.up);
}

LockGameOutcome WirePanel::play(float dt) {
    readKeys();
    // A key move can end the game, so the state is asked again.
    if (playing()) readPointer();
    return rules_->update(dt);
}

void WirePanel::show() {
    if (!rules_) return;
    for (std::size_t i = 0; i < cells.size() && i < static_cast<std::size_t>(WirePanelRules::kCells); ++i) {
        Image* c = cells[i].get();
        if (!c) continue;
        const int cell = static_cast<int>(i);
        const int terminal = rules_->terminal(cell);
        const int wire = rules_->wireAt(cell);
        Color colour = kEmpty;
        if (terminal != WirePanelRules::kNone) {
            // Terminals go first because a drawn wire runs through them too; they keep the full
            // colour and the cells between are dimmed.
            colour = colourOf(terminal);
        } else if (wire != WirePanelRules::kNone) {
            colour = mix(kEmpty, colourOf(wire), 0.65f);
        }
        if (cell == cursor_) colour = mix(colour, kCursor, terminal != WirePanelRules::kNone ? 0.3f : 0.5f);
        c->color = colour;
    }
    // Rounded up, so 0.2 seconds left still reads 1 and 0 shows only once the time is out.
    if (Text* timer = timerText.get()) timer->text = fmt::format("{:.0f}", std::ceil(rules_->timeLeft()));
}

}  // namespace bc
