#pragma once

union SDL_Event;

namespace bc {

// Where one window event goes while the inspector may be up. F1 shows or hides it and nothing else sees
// that key. Shown, it hears every event; the game loses the presses, moves and typing that the inspector
// wants (Dear ImGui's WantCaptureMouse / WantCaptureKeyboard), never a release, so a key or button held in
// the game is always let go there.
struct InspectorEventRoute {
    bool toggle = false;
    bool toInspector = false;
    bool toGame = true;

    static InspectorEventRoute of(const SDL_Event& event, bool shown, bool wantMouse, bool wantKeyboard);
};

}  // namespace bc
