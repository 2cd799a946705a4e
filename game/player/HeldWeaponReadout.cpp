/*
 * Keeps two HUD texts in step with the equipped panel weapon. Every update finds the player
 * through the weapon panel's manager, has describe build both strings in the member buffers, and
 * copies them to the labels that differ.
 */
#include "game/player/HeldWeaponReadout.h"

#include <fmt/format.h>

#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace bc {

void HeldWeaponReadout::reflect(TypeRegistry& r) {
    using T = HeldWeaponReadout;
    r.add<T>().field<&T::caption>("caption").field<&T::count>("count");
}

// False means the row isn't this component's to write, and both strings are left untouched. An
// empty weapon panel gives false as well, so the labels keep their text.
bool HeldWeaponReadout::describe(const PlayerScript& player, std::string& caption, std::string& count) {
    // A level of slot weapons writes the row itself.
    if (player.PlayerWeapons.empty() || !player.MeleeWeaponMeshes.empty() || !player.RangedWeaponMeshes.empty() ||
        !player.ThrowWeaponPrefabs.empty())
        return false;
    const int i = player.CurrentEquippedWeapon;
    const PlayerWeaponObject* w =
        i >= 0 && i < static_cast<int>(player.PlayerWeapons.size()) ? player.PlayerWeapons[static_cast<std::size_t>(i)].get()
                                                                     : nullptr;
    // Cleared before the weapon test, so an index out of range or a dead handle returns true with
    // empty strings and blanks the row.
    caption.clear();
    count.clear();
    if (!w) return true;
    // The caption is the weapon object's own name, so renaming that object changes what the player
    // reads.
    caption = w->isBareHands() ? "Hands" : w->gameObject().name();
    // The flame weapon burns no rounds: it shows no count.
    if (w->W_Type == PlayerWeaponObject::WeaponType::RangedWeapon && !w->isSpecialRangedWeapon)
        fmt::format_to(std::back_inserter(count), "{} / {}", w->RW_CurrentAmmo, w->RW_TotalAmmo);
    return true;
}

PlayerScript* HeldWeaponReadout::player() const {
    const PlayerWeaponButtonManager* ui = PlayerWeaponButtonManager::PWBM_Instance.get();
    return ui ? ui->playerScript() : nullptr;
}

void HeldWeaponReadout::onUpdate() {
    const PlayerScript* p = player();
    if (!p || !describe(*p, caption_, count_)) return;
    // A label that isn't set is skipped, and the other is still updated.
    if (Text* t = caption.get(); t && t->text != caption_) t->text = caption_;
    if (Text* t = count.get(); t && t->text != count_) t->text = count_;
}

}  // namespace bc
