/*
 * Registers the two audio components with the type registry, binding member pointers to the names
 * that data uses. Those strings must stay in step with saved scenes and event lists, while the C++
 * members can be renamed freely.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>()
        .field<&AudioSource::clip>("clip")
        .field<&AudioSource::volume>("volume")
        .field<&AudioSource::pitch>("pitch")
        .field<&AudioSource::loop>("loop")
        .field<&AudioSource::playOnAwake>("playOnAwake")
        .field<&AudioSource::mute>("mute")
        .op<&AudioSource::play>("Play")
        .op<&AudioSource::stop>("Stop")
        .op<&AudioSource::pause>("Pause")
        .op<&AudioSource::unPause>("UnPause")
        .op<&AudioSource::playOneShotNamed>("PlayOneShot")
        .op<&AudioSource::setVolume>("SetVolume")
        .op<&AudioSource::setPitch>("SetPitch")
        .op<&AudioSource::setMute>("SetMute")
        .op<&AudioSource::setLoop>("SetLoop");
    // Binds the instance wrappers, because the static functions behind them also need a World,
    // which an event list does not pass.
    registry.add<AudioListener>()
        .op<&AudioListener::setPaused>("SetPause")
        .op<&AudioListener::setMasterVolume>("SetVolume");
}

}  // namespace bc
