/*
 * Turns a source's designer values into calls on the world's audio service. Enabling resolves the
 * clip and may play it; the service then reads volume, pitch, loop and mute straight from the
 * source while its voices live. Only the main voice's id is kept, so one-shots are reached through
 * their owner. Disabling must end every voice, since each one points back at this source.
 */
#include "platform/audio/AudioSource.h"

#include "platform/scene/World.h"

namespace bc {

// playback_ is left out on purpose: a copied voice id would let the copy stop or query the
// original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute) {}

AudioService* AudioSource::service() const {
    return attached() ? world().service<AudioService>() : nullptr;
}

// A failed path is cached as null too, so it is not looked up again until the path or the service
// changes.
const AudioClip* AudioSource::resolve(AudioService& s) {
    // The path is looked up once; a new path, or another service's library, looks again.
    if (playback_.serial != s.clips().serial() || playback_.path != clip.path) {
        playback_.clip = s.clip(clip.path);
        playback_.path = clip.path;
        playback_.serial = s.clips().serial();
    }
    return playback_.clip;
}

VoiceId AudioSource::mainVoice(const AudioService& s) const {
    // A voice id means something only to the service that gave it.
    return playback_.serial == s.clips().serial() ? playback_.main : VoiceId{};
}

const AudioClip* AudioSource::resolvedClip() {
    AudioService* s = service();
    return s ? resolve(*s) : nullptr;
}

// Ends only the main voice; one-shots go on. The old id is dropped before resolve, which may store
// a new service's serial and would make an id from the former service look valid.
void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    AudioService* s = service();
    if (!s) return;
    s->stop(mainVoice(*s));
    playback_.main = {};
    if (const AudioClip* c = resolve(*s)) playback_.main = s->play(*this, *c, true, 1.f);
}

void AudioSource::stop() {
    if (AudioService* s = service()) s->stopAll(*this);
    playback_.main = {};
}

void AudioSource::pause() {
    if (AudioService* s = service()) s->setPaused(*this, true);
}

void AudioSource::unPause() {
    if (AudioService* s = service()) s->setPaused(*this, false);
}

// Asks the service directly instead of resolve, so the cached main clip stays as it is.
void AudioSource::playOneShot(std::string_view clipPath, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    AudioService* s = service();
    if (!s) return;
    if (const AudioClip* c = s->clip(clipPath)) s->play(*this, *c, false, volumeScale);
}

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    if (AudioService* s = service()) s->play(*this, *oneShot, false, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioService* s = service();
    return s && s->isPlaying(mainVoice(*s));
}

float AudioSource::time() const {
    const AudioService* s = service();
    return s ? static_cast<float>(s->position(mainVoice(*s))) : 0.f;
}

int AudioSource::channel() const {
    const AudioService* s = service();
    return s ? s->channel(mainVoice(*s)) : -1;
}

void AudioSource::onEnable() {
    AudioService* s = service();
    if (!s) return;
    resolve(*s);  // loads the clip now, so a bad file shows when the scene starts
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace bc
