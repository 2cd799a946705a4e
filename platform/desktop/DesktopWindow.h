#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/FingerPointers.h"
#include "platform/desktop/Gamepads.h"
#include "platform/input/InputEvent.h"
#include "platform/render/gl/GlApi.h"

struct SDL_Window;
union SDL_Event;

namespace bc {

// The game's window on a desktop: SDL video with an OpenGL 3.3 core window, the game controllers, and
// their events turned into the Input's device events (keys, the mouse as pointer 0 and each finger as a
// pointer of its own with y from the bottom, gamepad buttons and sticks, the screen's size). Only the
// window loop makes one: headless runs and tests never start SDL video.
class DesktopWindow {
  public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        std::string title = "Blade City";
        GlApi api = GlApi::Desktop;  // the OpenGL its context will speak (SDL picks its driver by it)
    };

    // Null (with SDL's reason logged) when there is no display to open a window on.
    static std::unique_ptr<DesktopWindow> open(const Options& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window& window() { return *window_; }
    // Takes every pending event: device events are appended to `out`. False once the window was closed.
    bool poll(std::vector<InputEvent>& out);
    // The drawing size in pixels.
    void size(int& width, int& height) const;
    // Holds the cursor (hidden, the mouse read as motion: mouse-look) or lets it go; false when SDL refuses.
    bool captureCursor(bool captured);
    bool cursorCaptured() const { return captured_; }

    // One SDL event as the Input's device events, for a window of `windowSize` (SDL's units, y from the
    // top) drawn at `drawableSize` pixels; `fingers` keeps the pointer id of each finger that is down.
    // Controller buttons become the gamepad keys and sticks read +1 right and up, triggers 0..1; a
    // controller removed lets go of every gamepad button and centres every stick. SDL's mouse events made
    // from touches, and touches made from the mouse, are dropped: one finger makes one pointer. While the
    // cursor is `captured` the mouse is no pointer: its motion is Look, its buttons are keys (Mouse0..2).
    // The wheel turns in steps either way. False when the event closes the window.
    static bool translate(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                          FingerPointers& fingers, std::vector<InputEvent>& out, bool captured = false);

  private:
    DesktopWindow() = default;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Gamepads> pads_;
    FingerPointers fingers_;
    bool captured_ = false;
};

}  // namespace bc
