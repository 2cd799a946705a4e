#pragma once
#include <cstdint>
#include <string_view>

#include "packages/lockgame/LockGameOutcome.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class LockGameContainer;

// What the four mini-games share: the dice's seed (0: a new puzzle each play), one start when the panel
// first opens, the steer from the "Horizontal" axis (keys, stick) or the panel's held arrow buttons, and
// one report of the outcome to the container above. Input after the outcome changes nothing.
class LockMiniGame : public Behaviour {
    BC_COMPONENT(LockMiniGame, Behaviour)
  public:
    int seed = 0;

    void onEnable() override;
    void onUpdate() override;

    // The panel's arrow buttons, held (their PointerEvents' down and up).
    void HoldLeft(bool held) { holdLeft_ = held; }
    void HoldRight(bool held) { holdRight_ = held; }

    // The seed and the arrow buttons, registered on each game's own type.
    template <class T>
    static TypeBuilder<T>& reflectShared(TypeBuilder<T>& t) {
        return t.template field<&T::seed>("seed")
            .template op<&T::HoldLeft>("HoldLeft")
            .template op<&T::HoldRight>("HoldRight");
    }
    // A colour part of the way from one to another.
    static Color mix(const Color& from, const Color& to, float t);

    bool started() const { return started_; }
    bool finished() const { return reported_; }
    // -1 to 1: the held buttons, else the axis.
    float steer() const;

  protected:
    LockMiniGame() = default;
    LockMiniGame(const LockMiniGame& o) : Behaviour(o), seed(o.seed) {}

    // The game sets up its rules once, with the seed to use, and runs them each frame while playing.
    virtual void begin(std::uint32_t seedToUse) = 0;
    virtual LockGameOutcome play(float dt) = 0;
    // Brings the panel's pieces up to the rules (after each input and each frame).
    virtual void show() = 0;

    // Reports a decided outcome to the container, once; true while the game still plays.
    bool report(LockGameOutcome outcome);
    bool playing() const { return started_ && !reported_; }

  private:
    bool started_ = false;
    bool reported_ = false;
    bool holdLeft_ = false;
    bool holdRight_ = false;
};

}  // namespace bc
