#pragma once
#include <optional>

#include "packages/lockgame/LockMiniGame.h"
#include "packages/lockgame/PinLockRules.h"
#include "platform/runtime/Handle.h"

namespace bc {

class Image;
class RectTransform;
class Text;
class TypeRegistry;

// The pin lock on its panel: the pick slides along the keyway (steer), the lock turns while the turn
// button is held (Space, the pad's South, or a finger on it); the lamp warms as the pick nears the spot,
// the strain bar fills as the pick is forced.
class PinLock : public LockMiniGame {
    BC_COMPONENT(PinLock, LockMiniGame)
  public:
    PinLockRules::Settings settings;
    Handle<RectTransform> pickMark;
    Handle<Image> cylinderFill;
    Handle<Image> feelLamp;
    Handle<Image> strainFill;
    Handle<Text> picksText;

    PinLock() = default;
    PinLock(const PinLock& o);

    void HoldTension(bool held) { tension_ = held; }
    const PinLockRules* rules() const { return rules_ ? &*rules_ : nullptr; }

    static void reflect(TypeRegistry& r);

  protected:
    void begin(std::uint32_t seedToUse) override;
    LockGameOutcome play(float dt) override;
    void show() override;

  private:
    std::optional<PinLockRules> rules_;
    bool tension_ = false;
    float pickHome_ = 0.f;  // the mark's x at the middle of the keyway
    bool homeKnown_ = false;
};

}  // namespace bc
