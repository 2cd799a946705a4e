/*
 * Plays a safe dial: steering and the turn buttons move it by whole marks, and Set submits the
 * current position to the rules. Steering and buttons meet in turnBy, which turns the rules,
 * sounds the catch and redraws. The outcome reaches the container through report, either directly
 * from Set or from what play returns to the base class.
 */
#include "packages/lockgame/SafeDial.h"

#include <string>

#include <fmt/format.h>

#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {
constexpr Color kLampOff{0.2f, 0.2f, 0.22f, 1.f};
constexpr Color kLampOn{1.f, 0.85f, 0.3f, 1.f};
}  // namespace

void SafeDial::reflect(TypeRegistry& r) {
    r.structure<SafeDialRules::Settings>("SafeDialRules.Settings")
        .field<&SafeDialRules::Settings::numbers>("numbers")
        .field<&SafeDialRules::Settings::mistakes>("mistakes");
    auto t = r.add<SafeDial>();
    reflectShared(t)
        .field<&SafeDial::settings>("settings")
        .field<&SafeDial::marksPerSecond>("marksPerSecond")
        .field<&SafeDial::dialText>("dialText")
        .field<&SafeDial::catchLamp>("catchLamp")
        .field<&SafeDial::stepsText>("stepsText")
        .field<&SafeDial::mistakesText>("mistakesText")
        .op<&SafeDial::TurnLeft>("TurnLeft")
        .op<&SafeDial::TurnRight>("TurnRight")
        .op<&SafeDial::Set>("Set");
}

// The rules are not copied, so a copy gets its own combination when it begins.
SafeDial::SafeDial(const SafeDial& o)
    : LockMiniGame(o),
      settings(o.settings),
      marksPerSecond(o.marksPerSecond),
      dialText(o.dialText),
      catchLamp(o.catchLamp),
      stepsText(o.stepsText),
      mistakesText(o.mistakesText) {}

void SafeDial::begin(std::uint32_t seedToUse) {
    rules_.emplace(seedToUse, settings);
}

void SafeDial::turnBy(int marks) {
    // The playing check also covers calls before the first enable, when there are no rules to turn
    // yet.
    if (!playing() || marks == 0) return;
    rules_->turn(marks);
    if (rules_->atCatch())
        if (auto* click = gameObject().getComponent<AudioSource>()) click->play();
    show();
}

void SafeDial::Set() {
    if (!playing()) return;
    report(rules_->set());
    show();
}

LockGameOutcome SafeDial::play(float dt) {
    const float s = steer();
    // Steer within 0.3 of the middle counts as no push, so a stick resting slightly off centre
    // doesn't move the dial.
    const int way = s > 0.3f ? 1 : s < -0.3f ? -1 : 0;
    if (way != steering_) {
        // A fresh push turns one mark at once, so a tap is a mark; holding on turns at the steady rate.
        steering_ = way;
        // Dropping the leftover fraction makes the next mark of a held push wait a full interval.
        // Letting go also passes here, with way 0, which turnBy ignores.
        carried_ = 0.f;
        turnBy(way);
        return rules_->outcome();
    }
    if (way == 0) return rules_->outcome();
    carried_ += marksPerSecond * dt;
    // At 10 marks a second, a frame of 0.25 seconds carries 2.5: two marks turn and 0.5 waits for
    // the next frame. Turning them singly checks each mark for the catch, which one larger turn
    // could pass over in silence.
    for (; carried_ >= 1.f; carried_ -= 1.f)
        turnBy(way);
    return rules_->outcome();
}

void SafeDial::show() {
    if (!rules_) return;
    if (Text* dial = dialText.get()) dial->text = fmt::format("{:02}", rules_->dial());
    if (Image* lamp = catchLamp.get()) lamp->color = rules_->atCatch() ? kLampOn : kLampOff;
    if (Text* steps = stepsText.get()) {
        std::string s;
        // Numbers not yet reached stay hidden: at step 1 with a first number of 7, the text is "07
        // --  --".
        for (int i = 0; i < 3; ++i)
            s += (i ? "  " : "") +
                 (i < rules_->step() ? fmt::format("{:02}", rules_->combination(i)) : std::string("--"));
        steps->text = s;
    }
    if (Text* m = mistakesText.get())
        m->text = fmt::format("Mistakes {} / {}", rules_->mistakes(), rules_->settings().mistakes);
}

}  // namespace bc
