/*
 * Draws a pin lock and feeds its rules. Each frame play hands PinLockRules the steer and the
 * tension flag last set by HoldTension, and show then copies the resulting pick, turn, strain and
 * pick count to whichever panel pieces are set. The button itself only stores the flag, so its
 * effect comes with the next frame.
 */
#include "packages/lockgame/PinLock.h"

#include <fmt/format.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {
constexpr Color kCold{0.45f, 0.12f, 0.1f, 1.f};
constexpr Color kWarm{0.2f, 0.9f, 0.3f, 1.f};
constexpr float kKeywayHalf = 260.f;  // canvas units either side of the middle for -90 / 90 degrees
}  // namespace

void PinLock::reflect(TypeRegistry& r) {
    r.structure<PinLockRules::Settings>("PinLockRules.Settings")
        .field<&PinLockRules::Settings::sweetSpot>("sweetSpot")
        .field<&PinLockRules::Settings::feelRange>("feelRange")
        .field<&PinLockRules::Settings::sweepSpeed>("sweepSpeed")
        .field<&PinLockRules::Settings::turnSpeed>("turnSpeed")
        .field<&PinLockRules::Settings::breakTime>("breakTime")
        .field<&PinLockRules::Settings::picks>("picks");
    auto t = r.add<PinLock>();
    reflectShared(t)
        .field<&PinLock::settings>("settings")
        .field<&PinLock::pickMark>("pickMark")
        .field<&PinLock::cylinderFill>("cylinderFill")
        .field<&PinLock::feelLamp>("feelLamp")
        .field<&PinLock::strainFill>("strainFill")
        .field<&PinLock::picksText>("picksText")
        .op<&PinLock::HoldTension>("HoldTension");
}

// The rules, the held tension and the mark's home are left out, so a copy begins a fresh round and
// measures its own mark.
PinLock::PinLock(const PinLock& o)
    : LockMiniGame(o),
      settings(o.settings),
      pickMark(o.pickMark),
      cylinderFill(o.cylinderFill),
      feelLamp(o.feelLamp),
      strainFill(o.strainFill),
      picksText(o.picksText) {}

void PinLock::begin(std::uint32_t seedToUse) {
    rules_.emplace(seedToUse, settings);
}

LockGameOutcome PinLock::play(float dt) {
    return rules_->update(dt, steer(), tension_);
}

void PinLock::show() {
    if (!rules_) return;
    if (RectTransform* mark = pickMark.get()) {
        // The home is read once, before the first move. Reading it again later would take an
        // already shifted x as the middle, and the mark would drift.
        if (!homeKnown_) {
            pickHome_ = mark->anchoredPosition().x;
            homeKnown_ = true;
        }
        const glm::vec2 at = mark->anchoredPosition();
        // A pick at 45 degrees puts the mark 45 / 90 * 260 = 130 units right of home, and -90 puts
        // it 260 left. The y stays as it was.
        mark->setAnchoredPosition({pickHome_ + rules_->pick() / 90.f * kKeywayHalf, at.y});
    }
    if (Image* fill = cylinderFill.get()) fill->setFillAmount(rules_->turn());
    if (Image* lamp = feelLamp.get()) lamp->color = mix(kCold, kWarm, rules_->nearness());
    // The rules give strain as a share of breakTime, so with a breakTime of 2, half a second of
    // forcing fills a quarter of the bar.
    if (Image* strain = strainFill.get()) strain->setFillAmount(rules_->strain());
    if (Text* picks = picksText.get()) picks->text = fmt::format("Picks: {}", rules_->picksLeft());
}

}  // namespace bc
