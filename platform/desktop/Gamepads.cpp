/*
 * Keeps an open SDL handle for each controller, since SDL sends buttons and sticks only for opened
 * ones. The constructor opens the pads already there, and handle follows those added and removed.
 * When the subsystem fails to start, started_ stays false and both handle and the destructor leave
 * it alone.
 */
#include "platform/desktop/Gamepads.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace bc {

void Gamepads::Close::operator()(SDL_GameController* pad) const {
    SDL_GameControllerClose(pad);
}

Gamepads::Gamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        spdlog::warn("gamepads: none ({})", SDL_GetError());
        return;
    }
    started_ = true;
    // SDL also reports these as added; open() skips the ones already open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
}

Gamepads::~Gamepads() {
    // The handles must close before their subsystem quits; left to member destruction, they would
    // close after it.
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const auto& pad : open_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == id) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        spdlog::warn("gamepads: cannot open controller {} ({})", deviceIndex, SDL_GetError());
        return;
    }
    spdlog::info("gamepads: {} connected",
                 SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "a pad");
    open_.emplace_back(pad);
}

void Gamepads::rumble() {
    for (const auto& pad : open_)
        SDL_GameControllerRumble(pad.get(), 0xC000, 0xC000, kRumbleMs);
}

void Gamepads::handle(const SDL_Event& e) {
    if (!started_) return;
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // SDL puts a device index in `which` for an added pad but an instance id for a removed
        // one, so only the removal compares ids.
        open(e.cdevice.which);
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        std::erase_if(open_, [&](const auto& pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == e.cdevice.which;
        });
    }
}

}  // namespace bc
