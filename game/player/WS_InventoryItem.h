#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

// One button of a weapon inventory panel.
class WS_InventoryItem : public Behaviour {
    BC_COMPONENT(WS_InventoryItem, Behaviour)
  public:
    // Which panel a bare-hands entry belongs to.
    enum class HandToHandType { None = 0, HH_MeleeRanged = 1, HH_Throwable = 2 };
};

}  // namespace bc
