#pragma once
#include <cstdint>
#include <memory>
#include <vector>

struct _SDL_GameController;  // SDL's own handle type, kept out of the headers that include this one
union SDL_Event;

namespace bc {

// The game controllers plugged in: SDL's game-controller subsystem, each controller present when it starts
// and each one added later opened, each removed one closed. Their buttons and sticks arrive as SDL events
// once opened; DesktopWindow::translate reads those.
class Gamepads {
  public:
    // Starts the subsystem (a failure is logged: the game goes on without pads) and opens the pads there.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens or closes a controller on its device events; anything else is left alone.
    void handle(const SDL_Event& event);
    int count() const { return static_cast<int>(open_.size()); }
    // Shakes every open pad once: the desktop's stand-in for a phone's vibration.
    void rumble();

    static constexpr std::uint32_t kRumbleMs = 400;

  private:
    struct Close {
        void operator()(_SDL_GameController* pad) const;
    };
    void open(int deviceIndex);

    bool started_ = false;
    std::vector<std::unique_ptr<_SDL_GameController, Close>> open_;
};

}  // namespace bc
