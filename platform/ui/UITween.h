#pragma once
#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"
#include "platform/ui/TweenAnimation.h"

namespace bc {

class CanvasGroup;

// The open/close animation of a panel. Each request the game makes (Toggle) plays the next of the two:
// open, close, open, ... The panel activates itself when opening and deactivates once it has closed;
// onOpened and onClosed run when an animation ends. A request during an animation turns it around: the
// other animation starts where the first left the panel when both are of one kind, else from its start.
// Durations run in game time (standing still at time scale 0) or, with useUnscaledTime, in real time
// (pause menus). The UI service drives the animations; without it a request finishes at once. A panel
// deactivated from outside mid-animation jumps to that animation's end.
class UITween final : public Behaviour {
    BC_COMPONENT(UITween, Behaviour)
  public:
    TweenAnimation open{TweenKind::Scale, 0.25f, {0.f, -720.f}};
    TweenAnimation close{TweenKind::Scale, 0.25f, {0.f, -720.f}};
    bool useUnscaledTime = false;
    bool startsOpen = false;  // whether the first request closes (the panel is shown in the scene)
    EventList onOpened;
    EventList onClosed;

    UITween() = default;
    // A copy keeps the designer values and starts idle.
    UITween(const UITween& o);

    void Toggle();
    // Only when not open (or closing) / open (or opening) already.
    void Open();
    void Close();

    // What the last request asked for (true from the moment an open starts).
    bool isOpen() const { return live_.haveOpen ? live_.open : startsOpen; }
    bool isPlaying() const { return live_.phase != Phase::Idle; }
    // How far the playing animation is, 0 to 1 (0 when idle).
    float progress() const { return live_.progress; }

    // The UI service's side: moves the playing animation on by this frame's time; false once it is done.
    bool step(float gameDelta, float realDelta);

    void onDisable() override;

  private:
    enum class Phase : std::uint8_t { Idle, Opening, Closing };
    struct Live {
        Phase phase = Phase::Idle;
        bool open = false;
        bool haveOpen = false;  // `open` follows startsOpen until the first request
        bool captured = false;
        float progress = 0.f;
        glm::vec3 basePosition{0.f};
        glm::vec3 baseScale{1.f};
        float baseAlpha = 1.f;
        std::int32_t slot = -1;  // place in the service's list of playing tweens
    };

    void play(bool opening);
    void apply();
    void finish(bool deactivating = false);
    const TweenAnimation& current() const { return live_.phase == Phase::Closing ? close : open; }
    CanvasGroup* group(bool make);

    Live live_;
    friend class UiSystem;
};

}  // namespace bc
