#pragma once
#include <optional>

#include "packages/lockgame/LockMiniGame.h"
#include "packages/lockgame/SafeDialRules.h"
#include "platform/runtime/Handle.h"

namespace bc {

class Image;
class Text;
class TypeRegistry;

// The safe dial on its panel: the arrows (held, or the steer) turn it a mark at a time, Set (Return, the
// pad's South) tries the number. On the right number the catch clicks (the panel's audio source) and its
// lamp lights: a player can listen or watch for it.
class SafeDial : public LockMiniGame {
    BC_COMPONENT(SafeDial, LockMiniGame)
  public:
    SafeDialRules::Settings settings;
    float marksPerSecond = 8.f;  // while an arrow or the steer is held
    Handle<Text> dialText;
    Handle<Image> catchLamp;
    Handle<Text> stepsText;
    Handle<Text> mistakesText;

    SafeDial() = default;
    SafeDial(const SafeDial& o);

    void TurnLeft() { turnBy(-1); }
    void TurnRight() { turnBy(1); }
    void Set();
    const SafeDialRules* rules() const { return rules_ ? &*rules_ : nullptr; }

    static void reflect(TypeRegistry& r);

  protected:
    void begin(std::uint32_t seedToUse) override;
    LockGameOutcome play(float dt) override;
    void show() override;

  private:
    void turnBy(int marks);

    std::optional<SafeDialRules> rules_;
    float carried_ = 0.f;  // the part of a mark the held steer has turned
    int steering_ = 0;     // the way the steer was held last frame (-1, 0, 1)
};

}  // namespace bc
