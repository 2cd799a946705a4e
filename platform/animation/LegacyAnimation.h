#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/Behaviour.h"

namespace bc {

// The old clip player: a list of clips, one playing at a time, no state machine. It plays its default
// clip each time it is enabled (when playAutomatically), advanced in the animation phase by game time. A
// clip that does not loop stops at its end.
class LegacyAnimation final : public Behaviour {
    BC_COMPONENT(LegacyAnimation, Behaviour)
  public:
    // ---- designer values ----
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip
    bool playAutomatically = true;

    LegacyAnimation() = default;
    LegacyAnimation(const LegacyAnimation& other);  // the designer values; the copy is not playing

    // The default clip. False when there is none.
    bool play();
    // From its start, unless it is the clip already playing, which goes on. False for an unknown clip.
    bool play(std::string_view name);
    bool isPlaying() const { return playingClip() != nullptr; }
    bool isPlaying(std::string_view name) const;
    void stop();

    // False for an unknown clip; negative speeds count as 0.
    bool setClipSpeed(std::string_view name, float speed);
    float clipSpeed(std::string_view name) const;  // 0 for an unknown clip

    // The clip playing (empty when stopped), and how far it is: 0 at its start, 1 at its end, past 1 while
    // a looping clip goes on.
    std::string_view currentClip() const;
    float normalizedTime() const;

    // One animation pass of `deltaTime` game seconds: what the AnimationSystem calls.
    void advance(float deltaTime);

    // For event lists.
    void playByName(std::string_view name) { (void)play(name); }
    void stopPlaying() { stop(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class AnimationSystem;
    int find(std::string_view name) const;
    const AnimationClip* playingClip() const;

    int playing_ = -1;
    double time_ = 0.0;  // normalised
    int systemSlot_ = -1;
};

}  // namespace bc
