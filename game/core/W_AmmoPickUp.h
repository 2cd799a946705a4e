#pragma once
#include "platform/reflect/FieldTypeOf.h"

namespace bc {

// One weapon's share of an ammunition pickup: rounds added to the reserve of the player's weapon at
// position `WA_ID` of its weapon list, whose own id must be the same.
struct W_AmmoPickUp {
    BC_DESIGNER_STRUCT
    int WA_ID = 0;
    int PickUpAmmoQuantity = 0;
};

}  // namespace bc
