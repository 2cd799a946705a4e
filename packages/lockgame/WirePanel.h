#pragma once
#include <optional>
#include <vector>

#include "packages/lockgame/LockMiniGame.h"
#include "packages/lockgame/WirePanelRules.h"
#include "platform/runtime/Handle.h"

namespace bc {

class Image;
class Text;
class TypeRegistry;

// The wire panel on its screen: 25 cells, row by row from the top left. A finger or the mouse draws from
// a terminal across the cells; with keys or a pad the arrows move a cursor and Space (South) picks a
// wire up at the cursor or lets it go, the cursor drawing while one is held.
class WirePanel : public LockMiniGame {
    BC_COMPONENT(WirePanel, LockMiniGame)
  public:
    WirePanelRules::Settings settings;
    std::vector<Handle<Image>> cells;
    Handle<Text> timerText;

    WirePanel() = default;
    WirePanel(const WirePanel& o);

    // The cursor: moved by the arrows, picking up and letting go with the grab key.
    void MoveCursor(int dx, int dy);
    void Grab();
    // A pointer on a cell (from the pointer's position each frame).
    void PointerAt(int cell, bool down, bool held);

    int cursor() const { return cursor_; }
    const WirePanelRules* rules() const { return rules_ ? &*rules_ : nullptr; }

    static Color colourOf(int wire);
    static void reflect(TypeRegistry& r);

  protected:
    void begin(std::uint32_t seedToUse) override;
    LockGameOutcome play(float dt) override;
    void show() override;

  private:
    void readKeys();
    void readPointer();
    int cellUnder(const glm::vec2& screenPoint) const;

    std::optional<WirePanelRules> rules_;
    int cursor_ = 12;  // the middle cell
    bool pointerDrawing_ = false;
};

}  // namespace bc
