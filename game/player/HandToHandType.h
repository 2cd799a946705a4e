#pragma once

namespace bc {

// Which inventory panel a bare-hands entry belongs to. WS_InventoryItem names it as its own
// (WS_InventoryItem::HandToHandType); it stands apart so that a weapon's Switch can take it while the item
// button, which holds a weapon's kind, is declared after the weapon.
enum class HandToHandType : int { None = 0, HH_MeleeRanged = 1, HH_Throwable = 2 };

}  // namespace bc
