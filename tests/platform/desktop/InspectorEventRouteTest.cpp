/*
 * Checks where InspectorEventRoute::of sends an SDL event: to the inspector, to the game, to both,
 * or to neither when it is the F1 toggle key. The answer depends on the event, on whether the
 * inspector is shown and on whether it wants the mouse or the keyboard.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/desktop/InspectorEventRoute.h"

using namespace bc;

namespace {

// The key fields mean something for key events only; the mouse, text and quit cases are told apart
// by type alone.
SDL_Event event(Uint32 type, SDL_Keycode sym = SDLK_UNKNOWN, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// While hidden, the inspector gets nothing, even with both want flags set. While shown, it sees
// everything but F1, and the want flags only decide what is kept from the game. Releases still
// reach the game, or a button pressed before the pointer moved onto the inspector would stay down
// there.
TEST(InspectorEventRoute, TheInspectorTakesWhatItWantsButNeverARelease) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool shown, wantMouse, wantKeyboard;
        // The expected route; the three flags above are what goes in.
        bool toggle, toInspector, toGame;
    };
    const Case cases[] = {
        {"F1 shows it", event(SDL_KEYDOWN, SDLK_F1), false, false, false, true, false, false},
        {"F1 hides it", event(SDL_KEYDOWN, SDLK_F1), true, true, true, true, false, false},
        {"F1 held repeats nothing", event(SDL_KEYDOWN, SDLK_F1, true), true, false, false, false, false,
         false},
        {"F1 let go", event(SDL_KEYUP, SDLK_F1), true, false, false, false, false, false},
        {"hidden: a click is the game's", event(SDL_MOUSEBUTTONDOWN), false, true, true, false, false, true},
        {"hidden: a key is the game's", event(SDL_KEYDOWN, SDLK_w), false, true, true, false, false, true},
        {"a click on the inspector", event(SDL_MOUSEBUTTONDOWN), true, true, false, false, true, false},
        {"a click beside it", event(SDL_MOUSEBUTTONDOWN), true, false, true, false, true, true},
        {"the mouse moving over it", event(SDL_MOUSEMOTION), true, true, false, false, true, false},
        {"the wheel over it", event(SDL_MOUSEWHEEL), true, true, false, false, true, false},
        {"a button let go over it", event(SDL_MOUSEBUTTONUP), true, true, true, false, true, true},
        {"typing in a field", event(SDL_KEYDOWN, SDLK_w), true, false, true, false, true, false},
        {"text typed in a field", event(SDL_TEXTINPUT), true, false, true, false, true, false},
        {"a key with no field active", event(SDL_KEYDOWN, SDLK_w), true, true, false, false, true, true},
        {"a key let go while typing", event(SDL_KEYUP, SDLK_w), true, true, true, false, true, true},
        {"the window closing", event(SDL_QUIT), true, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InspectorEventRoute r = InspectorEventRoute::of(c.event, c.shown, c.wantMouse, c.wantKeyboard);
        EXPECT_EQ(r.toggle, c.toggle);
        EXPECT_EQ(r.toInspector, c.toInspector);
        EXPECT_EQ(r.toGame, c.toGame);
    }
}

}  // namespace
