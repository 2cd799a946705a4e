/*
 * Keeps each channel's sounding, paused and volume state in plain memory and plays nothing. The
 * per-channel calls look their channel up through at(), so an out-of-range number is ignored by
 * the setters and reads back as false or zero. No clock runs here: a started channel stays
 * sounding until stop(), looped or not.
 */
#include "platform/audio/SilentMixer.h"

#include <algorithm>

namespace bc {

// At least one channel is kept: a request for 0 or -3 gives 1.
SilentMixer::SilentMixer(int channels) : channels_(static_cast<std::size_t>(std::max(channels, 1))) {}

SilentMixer::Channel* SilentMixer::at(int channel) {
    return channel >= 0 && channel < channelCount() ? &channels_[static_cast<std::size_t>(channel)] : nullptr;
}
const SilentMixer::Channel* SilentMixer::at(int channel) const {
    return channel >= 0 && channel < channelCount() ? &channels_[static_cast<std::size_t>(channel)] : nullptr;
}

// Volume is left alone, so a level set before play() still holds.
void SilentMixer::play(int channel, const AudioClip&, float, bool) {
    if (Channel* c = at(channel)) {
        c->sounding = true;
        c->paused = false;
    }
}
void SilentMixer::stop(int channel) {
    if (Channel* c = at(channel)) c->sounding = c->paused = false;
}
void SilentMixer::setPaused(int channel, bool paused) {
    // As on a device: only a sounding channel can be paused.
    if (Channel* c = at(channel)) c->paused = paused && c->sounding;
}
void SilentMixer::setVolume(int channel, float volume) {
    if (Channel* c = at(channel)) c->volume = volume;
}

bool SilentMixer::sounding(int channel) const {
    const Channel* c = at(channel);
    return c && c->sounding;
}
bool SilentMixer::paused(int channel) const {
    const Channel* c = at(channel);
    return c && c->paused;
}
float SilentMixer::volume(int channel) const {
    const Channel* c = at(channel);
    return c ? c->volume : 0.f;
}

}  // namespace bc
