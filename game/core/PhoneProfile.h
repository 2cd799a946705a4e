#pragma once

namespace bc {

class PhoneScreen;
class World;

// The game played as on a phone: the touch screen as the only input (the mouse a finger, the back key
// kept), the phone's screen size with its safe insets for the UI, and the low graphics level until the
// player picks one (stored as the choice, as a phone's first run would). The world's Input and UiSystem
// take the first two; without preferences the level is set for this run only.
struct PhoneProfile {
    static void apply(World& world, const PhoneScreen& screen);
};

}  // namespace bc
