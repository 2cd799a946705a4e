/*
 * Maps each weapon list to its field name.
 */
#include "game/core/PlayerView.h"

namespace bc {

const char* PlayerView::listName(WeaponList list) {
    switch (list) {
        case WeaponList::Melee:
            return "MeleeWeaponMeshes";
        case WeaponList::Throwable:
            return "ThrowWeaponPrefabs";
        case WeaponList::Ranged:
            return "RangedWeaponMeshes";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

}  // namespace bc
