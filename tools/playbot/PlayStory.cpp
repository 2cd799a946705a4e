/*
 * Turns one bot event into one line of text: line() puts the time in front, what() picks the
 * sentence by kind and, for a fall, by cause, and weapon() supplies a name where the event carries
 * none. Nothing is kept between calls, so the same event gives the same line.
 */
#include "tools/playbot/PlayStory.h"

#include <fmt/format.h>

namespace bc {

// The time is padded to six characters with one decimal, so seconds line up in a column up to
// 9999.9.
std::string PlayStory::line(const BotEvent& e) {
    return fmt::format("{:6.1f} s  {}", e.time, what(e));
}

std::string PlayStory::what(const BotEvent& e) {
    const std::string count = fmt::format("({} of {})", e.counted, e.of);
    switch (e.kind) {
        case BotEvent::Kind::Started:
            return "mission start: Start pressed on the intro panel";
        case BotEvent::Kind::TakedownBegun:
            return fmt::format("crouched behind {}: take-down", e.who);
        case BotEvent::Kind::EnemyDown:
            switch (e.cause) {
                case BotEvent::Cause::Takedown:
                    return fmt::format("took down {} {}", e.who, count);
                case BotEvent::Cause::Gun:
                    return fmt::format("shot {} {}", e.who, count);
                case BotEvent::Cause::Fists:
                    return fmt::format("knocked out {} {}", e.who, count);
                case BotEvent::Cause::Wrecked:
                    return fmt::format("wrecked {} {}", e.who, count);
                case BotEvent::Cause::Felled:
                    // Trees and props are told without the count, unlike the other falls.
                    return fmt::format("felled {}", e.who);
                case BotEvent::Cause::Broken:
                    return fmt::format("broke {}", e.who);
                case BotEvent::Cause::Burned:
                    return fmt::format("burned {} {}", e.who, count);
                case BotEvent::Cause::Thrown:
                    return fmt::format("brought down {} with a throw {}", e.who, count);
            }
            // A cause outside the enum lands here and ends as "?".
            break;
        case BotEvent::Kind::WeaponReady:
            if (e.weapon == 2) return fmt::format("{} in hand ({} rounds)", weapon(e.weapon), e.rounds);
            // Bare hands take their name from weapon() even when the event names an object; other
            // weapons use the object's name, and an empty one gives, say, "weapon 5" for index 5.
            return fmt::format("{} in hand", e.weapon == 0 || e.what.empty() ? weapon(e.weapon) : e.what);
        case BotEvent::Kind::FireOpened:
            return fmt::format("opens fire on {} ({} rounds)", e.who, e.rounds);
        case BotEvent::Kind::Outcome:
            if (e.won)
                return fmt::format("{}: {} of {} counted, level {} unlocked", e.what, e.counted, e.of,
                                   e.unlocked);
            return fmt::format("{}: {} of {} counted", e.what, e.counted, e.of);
        case BotEvent::Kind::Step:
            return fmt::format("{} {}", e.what, count);
    }
    return "?";
}

std::string PlayStory::weapon(int index) {
    switch (index) {
        case 0:
            return "bare hands";
        case 2:
            return "pistol";
        default:
            return fmt::format("weapon {}", index);
    }
}

}  // namespace bc
