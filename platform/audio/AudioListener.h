#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class World;

// Where the game is heard from. While listeners exist, sound is heard only if one of them is enabled.
// The pause and the master volume belong to the whole game: they go through the world's audio service
// (and do nothing without one).
class AudioListener : public Behaviour {
    BC_COMPONENT(AudioListener, Behaviour)
  public:
    // Every sound stands still while paused (the game pauses the listener with its pause menu).
    static void setPause(World& world, bool paused);
    static bool pause(const World& world);
    static void setVolume(World& world, float volume);  // 0 to 1
    static float volume(const World& world);

    // The same for event lists, on this listener's world.
    void setPaused(bool paused) { setPause(world(), paused); }
    void setMasterVolume(float v) { setVolume(world(), v); }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace bc
