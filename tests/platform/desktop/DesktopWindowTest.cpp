#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/desktop/DesktopWindow.h"

using namespace bc;

namespace {

// Events built by hand: SDL itself is never started here (tests open no window).
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(DesktopWindow, SdlEventsBecomeTheInputsDeviceEvents) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<InputEvent> expected;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 0;
    const Case cases[] = {
        {"a letter", key(SDL_KEYDOWN, SDLK_w), {InputEvent::keyDown(KeyCode::W)}},
        {"a digit let go", key(SDL_KEYUP, SDLK_3), {InputEvent::keyUp(KeyCode::Alpha3)}},
        {"a function key", key(SDL_KEYDOWN, SDLK_F5), {InputEvent::keyDown(KeyCode::F5)}},
        {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE), {InputEvent::keyDown(KeyCode::Escape)}},
        {"the key's auto-repeat", key(SDL_KEYDOWN, SDLK_w, true), {}},
        {"a key the game has no name for", key(SDL_KEYDOWN, SDLK_PRINTSCREEN), {}},
        // The window is 100 units tall drawn at 200 pixels: y flips to the bottom and scales by two.
        {"the left button, top left",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
         {InputEvent::pointerDown(0, {0.f, 198.f})}},
        {"the left button up, bottom",
         button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 99),
         {InputEvent::pointerUp(0, {100.f, 0.f})}},
        {"the mouse moving", motion, {InputEvent::pointerMoved(0, {20.f, 198.f})}},
        {"the right button",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5),
         {InputEvent::keyDown(KeyCode::Mouse1)}},
        {"the window resized",
         windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED),
         {InputEvent::screenResized(300, 200)}},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> out;
        EXPECT_TRUE(DesktopWindow::translate(c.event, {150, 100}, {300, 200}, out)) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(DesktopWindow, ClosingTheWindowOrQuittingEndsIt) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (const SDL_Event& e : {quit, windowEvent(SDL_WINDOWEVENT_CLOSE)}) {
        std::vector<InputEvent> out;
        EXPECT_FALSE(DesktopWindow::translate(e, {150, 100}, {300, 200}, out));
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
