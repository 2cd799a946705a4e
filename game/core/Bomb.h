#pragma once

namespace bc {

// The planted bomb's shared flag. The HUD's plant button holds `isTriggered` while it is pressed; the bomb
// (an explosive, with the enemies) fills the planting bar while it is set. Kept with the level core, which
// sets it, so that the HUD needs nothing of the enemies' folder.
class Bomb {
  public:
    static bool isTriggered;
};

}  // namespace bc
