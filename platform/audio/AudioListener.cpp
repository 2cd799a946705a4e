/*
 * Forwards a listener's lifecycle steps, and the game-wide pause and volume calls, to the world's
 * audio service, which holds the state. The listener keeps no counts of its own, so each create
 * and enable must be matched by its destroy and disable for the service's totals to stay right.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/scene/World.h"

namespace bc {

void AudioListener::setPause(World& world, bool paused) {
    if (AudioService* s = world.service<AudioService>()) s->pauseAll(paused);
}
bool AudioListener::pause(const World& world) {
    const AudioService* s = world.service<AudioService>();
    return s && s->allPaused();
}
void AudioListener::setVolume(World& world, float volume) {
    if (AudioService* s = world.service<AudioService>()) s->setVolume(volume);
}
float AudioListener::volume(const World& world) {
    const AudioService* s = world.service<AudioService>();
    return s ? s->volume() : 0.f;
}

// Counts the listener as existing but not yet enabled.
void AudioListener::onCreate() {
    if (AudioService* s = world().service<AudioService>()) s->changeListeners(1, 0);
}
void AudioListener::onEnable() {
    if (AudioService* s = world().service<AudioService>()) s->changeListeners(0, 1);
}
void AudioListener::onDisable() {
    if (AudioService* s = world().service<AudioService>()) s->changeListeners(0, -1);
}
void AudioListener::onDestroy() {
    if (AudioService* s = world().service<AudioService>()) s->changeListeners(-1, 0);
}

}  // namespace bc
