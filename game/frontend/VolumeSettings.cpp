/*
 * Keeps two volumes in step between the preferences, the audio and the labels. A press goes
 * through changeSound or changeMusic, which clamps the new value, stores it and then calls apply.
 * Apply pushes both volumes out whichever one changed, so it can be called at any time.
 */
#include "game/frontend/VolumeSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/SavedKeys.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bc {
namespace {

// Whole steps only, so repeated presses land on 0.3 and not on 0.30000001.
float clampVolume(float v) {
    // Rounding to hundredths also swallows a very small step: from 0.5, a step of 0.004 gives
    // 50.4, rounds to 50 and leaves the volume at 0.5.
    return std::clamp(std::round(v * 100.f) / 100.f, 0.f, 1.f);
}

void show(const Handle<Text>& label, const char* what, float volume) {
    // Rounded and not cut off, so a product just under a whole number does not show one percent
    // too little.
    if (Text* t = label.get()) t->SetText(std::string(what) + std::to_string(std::lround(volume * 100.f)) + "%");
}

}  // namespace

void VolumeSettings::reflect(TypeRegistry& r) {
    r.add<VolumeSettings>()
        .field<&VolumeSettings::step>("step")
        .field<&VolumeSettings::soundText>("soundText")
        .field<&VolumeSettings::musicText>("musicText")
        .field<&VolumeSettings::music>("music")
        .op<&VolumeSettings::SoundUp>("SoundUp")
        .op<&VolumeSettings::SoundDown>("SoundDown")
        .op<&VolumeSettings::MusicUp>("MusicUp")
        .op<&VolumeSettings::MusicDown>("MusicDown");
}

void VolumeSettings::onCreate() {
    if (const PreferencesStore* prefs = world().service<PreferencesStore>()) {
        sound_ = clampVolume(prefs->getFloat(SavedKeys::kSoundVolume, 1.f));
        music_ = clampVolume(prefs->getFloat(SavedKeys::kMusicVolume, 1.f));
    }
    // Runs without a preferences store too, so the defaults of 1 still reach the audio and the
    // labels.
    apply();
}

void VolumeSettings::changeSound(float by) {
    sound_ = clampVolume(sound_ + by);
    store(SavedKeys::kSoundVolume, sound_);
    apply();
}

void VolumeSettings::changeMusic(float by) {
    music_ = clampVolume(music_ + by);
    store(SavedKeys::kMusicVolume, music_);
    apply();
}

void VolumeSettings::apply() {
    if (auto* audio = world().service<AudioService>()) audio->setVolume(sound_);
    if (AudioSource* source = music.get()) source->volume = music_;
    show(soundText, "Sound ", sound_);
    show(musicText, "Music ", music_);
}

void VolumeSettings::store(std::string_view key, float value) {
    if (PreferencesStore* prefs = world().service<PreferencesStore>()) prefs->setFloat(key, value);
}

}  // namespace bc
