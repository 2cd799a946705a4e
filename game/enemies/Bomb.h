#pragma once

namespace bc {

// The planted bomb. The HUD's plant button holds `isTriggered` while it is pressed; the bomb fills the
// planting bar while it is set.
class Bomb {
  public:
    static bool isTriggered;
};

}  // namespace bc
