/*
 * Plays one clip at a time, held as an index into `clips` plus a normalised time. Queries go
 * through playingClip(), which checks the index against the list as it is now. Enabling registers
 * the component with the world's AnimationSystem, if there is one, and disabling or destroying
 * removes it.
 */
#include "platform/animation/LegacyAnimation.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

// The play state and systemSlot_ keep their defaults, so the copy does not claim the original's
// place in the system.
LegacyAnimation::LegacyAnimation(const LegacyAnimation& other)
    : Behaviour(other), clips(other.clips), clip(other.clip), playAutomatically(other.playAutomatically) {}

// With duplicate names the first clip is found.
int LegacyAnimation::find(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

bool LegacyAnimation::play() {
    return !clip.empty() && play(clip);
}

const AnimationClip* LegacyAnimation::playingClip() const {
    // Clips edited at run time may have shrunk the list under the clip playing.
    return playing_ >= 0 && playing_ < static_cast<int>(clips.size())
               ? &clips[static_cast<std::size_t>(playing_)]
               : nullptr;
}

bool LegacyAnimation::play(std::string_view name) {
    if (const AnimationClip* c = playingClip(); c && c->name == name) return true;
    const int i = find(name);
    if (i < 0) {
        // The object's name is read only when there is an object.
        spdlog::warn("LegacyAnimation on \"{}\": no clip \"{}\"", attached() ? gameObject().name() : "",
                     name);
        return false;
    }
    playing_ = i;
    time_ = 0.0;
    return true;
}

bool LegacyAnimation::isPlaying(std::string_view name) const {
    const AnimationClip* c = playingClip();
    return c && c->name == name;
}

void LegacyAnimation::stop() {
    playing_ = -1;
    time_ = 0.0;
}

bool LegacyAnimation::setClipSpeed(std::string_view name, float speed) {
    const int i = find(name);
    if (i < 0) return false;
    clips[static_cast<std::size_t>(i)].speed = std::max(speed, 0.f);
    return true;
}

float LegacyAnimation::clipSpeed(std::string_view name) const {
    const int i = find(name);
    return i < 0 ? 0.f : clips[static_cast<std::size_t>(i)].speed;
}

std::string_view LegacyAnimation::currentClip() const {
    const AnimationClip* c = playingClip();
    return c ? std::string_view(c->name) : std::string_view();
}

float LegacyAnimation::normalizedTime() const {
    return playingClip() ? static_cast<float>(time_) : 0.f;
}

void LegacyAnimation::advance(float deltaTime) {
    const AnimationClip* playing = playingClip();
    if (!playing) {
        // The index is forgotten, so a list that grows again does not resume some other clip.
        playing_ = -1;
        return;
    }
    const AnimationClip& c = *playing;
    // A clip without length ends at once, which also keeps the division below from meeting 0.
    if (c.length <= 0.f) {
        stop();
        return;
    }
    // 0.5 s at speed 2 in a clip of length 4 adds 0.25. Negative values count as 0, so time never
    // runs back.
    time_ += static_cast<double>(std::max(deltaTime, 0.f)) * std::max(c.speed, 0.f) / c.length;
    if (!c.loop && time_ >= 1.0) stop();
}

void LegacyAnimation::onEnable() {
    if (playAutomatically) {
        // Needed for a restart: play() lets a clip that is already playing go on.
        stop();
        play();
    }
    if (auto* system = world().service<AnimationSystem>()) system->add(*this);
}

void LegacyAnimation::onDisable() {
    if (auto* system = world().service<AnimationSystem>()) system->remove(*this);
}

void LegacyAnimation::onDestroy() {
    if (auto* system = world().service<AnimationSystem>()) system->remove(*this);
}

}  // namespace bc
