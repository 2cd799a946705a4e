#pragma once
#include <optional>
#include <vector>

#include "packages/lockgame/BombWireRules.h"
#include "packages/lockgame/LockMiniGame.h"
#include "platform/runtime/Handle.h"

namespace bc {

class Image;
class Text;
class TypeRegistry;

// The bomb on its panel: the clue, the timer, and one button per wire (a finger, the number keys, the
// pad's d-pad) that cuts it.
class BombWire : public LockMiniGame {
    BC_COMPONENT(BombWire, LockMiniGame)
  public:
    BombWireRules::Settings settings;
    std::vector<Handle<Image>> wires;  // left to right; the rules use as many as there are
    Handle<Text> clueText;
    Handle<Text> timerText;

    BombWire() = default;
    BombWire(const BombWire& o);

    void Cut(int wire);
    const BombWireRules* rules() const { return rules_ ? &*rules_ : nullptr; }

    static Color colourOf(BombWireRules::Colour c);
    static void reflect(TypeRegistry& r);

  protected:
    void begin(std::uint32_t seedToUse) override;
    LockGameOutcome play(float dt) override;
    void show() override;

  private:
    std::optional<BombWireRules> rules_;
};

}  // namespace bc
