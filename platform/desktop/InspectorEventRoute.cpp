/*
 * Decides from one SDL event and three flags alone whether it flips the inspector, reaches it and
 * reaches the game; nothing is kept between calls.
 */
#include "platform/desktop/InspectorEventRoute.h"

#include <SDL.h>

namespace bc {

InspectorEventRoute InspectorEventRoute::of(const SDL_Event& e, bool shown, bool wantMouse,
                                            bool wantKeyboard) {
    InspectorEventRoute r;
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F1) {
        // A held key sends repeated key-downs; counting them would flicker the inspector while F1
        // stays pressed.
        r.toggle = e.type == SDL_KEYDOWN && !e.key.repeat;
        r.toGame = false;
        return r;
    }
    if (!shown) return r;
    r.toInspector = true;
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            r.toGame = !wantMouse;
            break;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            r.toGame = !wantKeyboard;
            break;
        default:  // releases, window events, quitting: both hear them
            break;
    }
    return r;
}

}  // namespace bc
