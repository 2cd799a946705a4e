/*
 * Shows a wire-cutting round on a panel and passes player input to BombWireRules, which holds the
 * puzzle itself. The base class calls begin once to build the rules, then play each frame to run
 * the timer, while Cut arrives separately from the panel's buttons. Both paths end in report and
 * then show, so a deciding cut or timeout is drawn too.
 */
#include "packages/lockgame/BombWire.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bc {

void BombWire::reflect(TypeRegistry& r) {
    r.structure<BombWireRules::Settings>("BombWireRules.Settings")
        .field<&BombWireRules::Settings::wires>("wires")
        .field<&BombWireRules::Settings::seconds>("seconds");
    auto t = r.add<BombWire>();
    reflectShared(t)
        .field<&BombWire::settings>("settings")
        .field<&BombWire::wires>("wires")
        .field<&BombWire::clueText>("clueText")
        .field<&BombWire::timerText>("timerText")
        .op<&BombWire::Cut>("Cut");
}

// Leaves rules_ empty, and the base copies only the seed, so a copy made in mid-round starts its
// own round when enabled.
BombWire::BombWire(const BombWire& o)
    : LockMiniGame(o), settings(o.settings), wires(o.wires), clueText(o.clueText), timerText(o.timerText) {}

Color BombWire::colourOf(BombWireRules::Colour c) {
    // Indexed by the enum's value, so the order must match Colour: Yellow is 3 and takes the
    // fourth entry.
    static constexpr std::array<Color, BombWireRules::kColours> kColours{{{0.9f, 0.15f, 0.12f, 1.f},
                                                                          {0.2f, 0.4f, 0.95f, 1.f},
                                                                          {0.15f, 0.75f, 0.25f, 1.f},
                                                                          {0.98f, 0.85f, 0.15f, 1.f},
                                                                          {0.92f, 0.92f, 0.92f, 1.f}}};
    return kColours[static_cast<std::size_t>(c)];
}

void BombWire::begin(std::uint32_t seedToUse) {
    BombWireRules::Settings s = settings;
    // Asking for 5 wires with 3 images gives 3, so the answer can't be a wire the panel has no
    // image for. An empty list leaves the setting alone.
    if (!wires.empty() && s.wires > static_cast<int>(wires.size())) s.wires = static_cast<int>(wires.size());
    rules_.emplace(seedToUse, s);
}

void BombWire::Cut(int wire) {
    if (!playing()) return;
    report(rules_->cut(wire));
    show();
}

LockGameOutcome BombWire::play(float dt) {
    return rules_->update(dt);
}

void BombWire::show() {
    if (!rules_) return;
    for (std::size_t i = 0; i < wires.size(); ++i) {
        Image* w = wires[i].get();
        if (!w) continue;
        const int n = static_cast<int>(i);
        // With 4 wires and 5 images, the image at index 4 is switched off.
        const bool there = n < rules_->wireCount();
        w->gameObject().setActive(there);
        if (!there) continue;
        Color c = colourOf(rules_->wire(n));
        if (rules_->isCut(n)) c.a = 0.25f;
        w->color = c;
    }
    if (Text* clue = clueText.get()) clue->text = rules_->clue();
    // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when the time is up.
    if (Text* timer = timerText.get()) timer->text = fmt::format("{:.0f}", std::ceil(rules_->timeLeft()));
}

}  // namespace bc
