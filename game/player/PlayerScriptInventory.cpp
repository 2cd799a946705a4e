// The player controller's two weapon sets: the weapon inventory behind the selection UI's panels (its
// buttons, their refresh, switching with a holster and a draw), and the slot arrays the next-weapon
// buttons cycle through, with the gun mode.
#include <optional>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponScript.h"
#include "game/player/WS_InventoryContent.h"
#include "game/player/WS_InventoryItem.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {

using WeaponType = PlayerWeaponObject::WeaponType;

constexpr float kRefreshDelay = 0.5f;    // from building the panels to their first refresh
constexpr float kMarkDelay = 0.2f;       // from showing the buttons to placing the marks on them
constexpr float kHolsterShare = 0.3f;    // of the holster state's length before the old weapon goes
constexpr float kDrawShare = 0.6f;       // of the draw state's length before the new one shows
constexpr std::size_t kMeleeDetail = 0;  // the HUD's detail pictures, by slot array
constexpr std::size_t kRangedDetail = 1;
constexpr std::size_t kThrowDetail = 2;

// Null stands for two cases, an index outside the list and an entry whose handle yields nothing,
// so callers need only one test before they use the weapon.
PlayerWeaponObject* weaponAt(const std::vector<Handle<PlayerWeaponObject>>& weapons, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= weapons.size()) return nullptr;
    return weapons[static_cast<std::size_t>(index)].get();
}

void show(const Handle<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

void showObjectOf(const Component* c, bool on) {
    if (c) c->gameObject().setActive(on);
}

void setInteractable(const Handle<GameObject>& o, bool on) {
    if (GameObject* g = o.get())
        if (Button* b = g->getComponent<Button>()) b->interactable = on;
}

void setText(const Handle<Text>& t, const std::string& value) {
    if (Text* text = t.get()) text->text = value;
}

// The loader refuses a player whose inventory does not start with bare hands: every panel and switch
// leans on that entry.
std::optional<CheckFault> startsWithBareHands(const Component& c, const CheckedReferences& refs) {
    // The check is registered on the builder for PlayerScript, so the component handed in is a
    // PlayerScript and the cast holds.
    const auto& player = static_cast<const PlayerScript&>(c);
    if (player.PlayerWeapons.empty())
        return CheckFault{"PlayerWeapons",
                          "PlayerWeapons is empty; entry 0 must be the bare hands (HandToHand)"};
    // The list is known to be non-empty here, which front() requires. The entry is resolved
    // through the checked references and not through the handle itself.
    const auto* first = static_cast<const PlayerWeaponObject*>(refs.target(player.PlayerWeapons.front()));
    if (!first)
        return CheckFault{"PlayerWeapons",
                          "PlayerWeapons[0] is no weapon; it must be the bare hands (HandToHand)"};
    if (first->W_Type != WeaponType::HandToHand)
        return CheckFault{"PlayerWeapons",
                          "PlayerWeapons[0] is not HandToHand; entry 0 must be the bare hands"};
    return std::nullopt;
}

}  // namespace

void PlayerScript::reflectInventory(TypeBuilder<PlayerScript>& t) {
    // Keep these strings in step with the names handed to invoke and startRoutine below.
    // ReInitializeWeaponsInventory, for instance, is both registered here and invoked by name
    // after the panels are built.
    t.check(startsWithBareHands)
        .op<&PlayerScript::NextMeleeWeapon>("NextMeleeWeapon")
        .op<&PlayerScript::NextRangedWeapon>("NextRangedWeapon")
        .op<&PlayerScript::NextThrowableWeapon>("NextThrowableWeapon")
        .op<&PlayerScript::Equip_Unequip_Gun>("Equip_Unequip_Gun")
        .op<&PlayerScript::WS_TEMP_SWITCH>("WS_TEMP_SWITCH")
        .op<&PlayerScript::InitializeWeaponsInventory>("InitializeWeaponsInventory")
        .op<&PlayerScript::ReInitializeWeaponsInventory>("ReInitializeWeaponsInventory")
        .op<&PlayerScript::ReInitializeWS>("ReInitializeWS")
        .op<&PlayerScript::WS_Switch_MeleeRanged>("WS_Switch_MeleeRanged")
        .op<&PlayerScript::WS_Switch_Throwable>("WS_Switch_Throwable")
        .op<&PlayerScript::ResetPlayerWeaponSystem>("ResetPlayerWeaponSystem");
}

// ---- the inventory panels ----

void PlayerScript::InitializeWeaponsInventory() {
    // Builds the buttons in the order of PlayerWeapons and leaves their visibility to the later
    // refresh, so weapons the player does not have yet get a button too. Without the button
    // manager nothing is built and no refresh is scheduled.
    PlayerWeaponButtonManager* ui = found_.PWBM.get();
    if (!ui) return;
    WS_InventoryContent* meleeRanged = ui->WS_MR_IC.get();
    WS_InventoryContent* throwable = ui->WS_T_IC.get();
    const GameObject* prefab = ui->WS_ItemButtonPrefab.get();
    // A missing panel only drops the buttons meant for it, and the other panel is still filled.
    // The weapon's address goes along so that the refresh can ask each button for its weapon's
    // availability.
    auto add = [prefab](WS_InventoryContent* panel, PlayerWeaponObject& w, HandToHandType hh) {
        if (panel) panel->AddItemButton(w.W_ID, w.W_Icon, w.W_Type, prefab, hh, &w);
    };
    for (const Handle<PlayerWeaponObject>& h : PlayerWeapons) {
        PlayerWeaponObject* w = h.get();
        if (!w) continue;
        switch (w->W_Type) {
            case WeaponType::HandToHand:
                // Bare hands are a choice in both panels, so this one weapon gets two buttons. The
                // tag is what later tells them apart, as the weapon type is the same for both.
                add(meleeRanged, *w, HandToHandType::HH_MeleeRanged);
                add(throwable, *w, HandToHandType::HH_Throwable);
                break;
            case WeaponType::MeleeWeapon:
            case WeaponType::RangedWeapon:
                add(meleeRanged, *w, HandToHandType::None);
                break;
            case WeaponType::ThrowableWeapon:
                add(throwable, *w, HandToHandType::None);
                break;
        }
    }
    // The refresh runs once for the whole list, after the loop, and not per button.
    invoke("ReInitializeWeaponsInventory", kRefreshDelay);
}

void PlayerScript::ReInitializeWeaponsInventory() {
    startRoutine("ReInitializeWS", ReInitializeWS());
}

// Works in two steps: first it shows the buttons of available weapons and lays out each panel,
// then after a short wait it marks the two current weapons. The marks take the buttons'
// RectTransforms, so they come after the layout.
Routine PlayerScript::ReInitializeWS() {
    PlayerWeaponButtonManager* ui = found_.PWBM.get();
    if (!ui) co_return;
    for (const Handle<WS_InventoryContent>& panel : {ui->WS_MR_IC, ui->WS_T_IC}) {
        WS_InventoryContent* content = panel.get();
        if (!content) continue;
        // A button that has lost its weapon is hidden just like one whose weapon is unavailable.
        // The layout call follows the loop, so it runs with this refresh's active states already
        // set.
        for (const Handle<WS_InventoryItem>& h : content->ItemButtons)
            if (WS_InventoryItem* item = h.get())
                item->gameObject().setActive(item->PWO && item->PWO->W_IsAvailable);
        content->LayOutItems();
    }
    co_await wait::seconds(kMarkDelay);
    // The manager is fetched again because the raw pointer from before the wait may no longer be
    // valid. Do not carry such pointers across a co_await.
    ui = found_.PWBM.get();
    if (!ui) co_return;
    // Other weapons have one inventory button, but bare hands have one per panel, so the caller
    // passes the hands button of the panel it is marking.
    auto mark = [ui](const PlayerWeaponObject* w, const Handle<WS_InventoryItem>& handsButton) {
        if (!w) return;
        const WS_InventoryItem* b = w->isBareHands() ? handsButton.get() : w->W_MRT_InventoryButton.get();
        if (!b) return;
        ui->SetSelectionUI(w->W_Type, b->HH_Type, b->gameObject().getComponent<RectTransform>(), false);
    };
    // The two selections are independent and each gets its own mark. With both indices at 0, bare
    // hands are marked in both panels, each time through a different button.
    if (const PlayerWeaponObject* e = weaponAt(PlayerWeapons, CurrentEquippedWeapon))
        mark(e, e->W_HH_MR_InventoryButton);
    if (const PlayerWeaponObject* t = weaponAt(PlayerWeapons, CurrentEquippedThrowableWeapon))
        mark(t, t->W_HH_T_InventoryButton);
}

// ---- switching inventory weapons ----

void PlayerScript::WS_SwitchInventoryWeapon(int id, PlayerWeaponObject::WeaponType wType,
                                            WS_InventoryItem::HandToHandType hhType) {
    // The weapon type decides the side except for bare hands, where the button's tag does.
    // HandToHand with HH_Throwable goes to the throwable switch, while HandToHand with None
    // matches neither side and nothing starts.
    const bool meleeRanged = wType == WeaponType::MeleeWeapon || wType == WeaponType::RangedWeapon ||
                             (wType == WeaponType::HandToHand && hhType == HandToHandType::HH_MeleeRanged);
    const bool throwable = wType == WeaponType::ThrowableWeapon ||
                           (wType == WeaponType::HandToHand && hhType == HandToHandType::HH_Throwable);
    // No check that it is the weapon already equipped: choosing it again replays its holster and draw.
    if (meleeRanged)
        startRoutine("WS_Switch_MeleeRanged", WS_Switch_MeleeRanged(id));
    else if (throwable)
        startRoutine("WS_Switch_Throwable", WS_Switch_Throwable(id));
}

// Runs as a sequence: holster animation, old weapon hidden, new index set, draw animation, new
// weapon shown. The id is an index into PlayerWeapons, and one that gives no weapon ends the
// routine before anything has changed.
Routine PlayerScript::WS_Switch_MeleeRanged(int id) {
    if (!weaponAt(PlayerWeapons, id)) co_return;
    // Reads the length of the layer 0 state at the moment of the call, so each wait is sized
    // separately. Without a controller or animator the length is 0 and the switch goes on with no
    // animation time.
    auto currentLength = [this] {
        ThirdPersonController* c = vtdc.get();
        const Animator* a = c ? c->animator() : nullptr;
        return a ? a->currentState(0).length : 0.f;
    };
    // Called for the weapon put away as well as for the one drawn, so going from one flagged
    // weapon to another calls DimDirectionalLight twice.
    auto dimLight = [this](const PlayerWeaponObject& w) {
        if (w.SP_DimDL)
            if (GameManager* m = gm.get()) m->DimDirectionalLight();
    };
    if (ThirdPersonController* c = vtdc.get()) c->W_SetDeEquipWeapon();
    // The buttons are locked while the switch runs, so that a second choice is not made from the
    // panels halfway through it.
    if (PlayerWeaponButtonManager* ui = found_.PWBM.get()) ui->SetButtonInteractibility(false);
    // With a state 2 seconds long the old weapon stays visible for 0.6 seconds, and a draw state
    // of the same length shows the new one after 1.2 seconds.
    co_await wait::seconds(kHolsterShare * currentLength());

    // The index is read after the wait, so this hides whatever is equipped at that moment. If it
    // equals id, the same object is hidden here and shown again after the draw.
    if (PlayerWeaponObject* old = weaponAt(PlayerWeapons, CurrentEquippedWeapon)) {
        old->gameObject().setActive(false);
        dimLight(*old);
    }
    PlayerWeaponObject* next = weaponAt(PlayerWeapons, id);
    if (!next) co_return;
    // The index changes before the draw animation, so code reading CurrentEquippedWeapon during
    // the draw already gets the new weapon although its object is not shown yet.
    CurrentEquippedWeapon = id;
    if (ThirdPersonController* c = vtdc.get()) c->W_SetEquipWeapon(next->W_Animation_ID);
    co_await wait::seconds(kDrawShare * currentLength());

    // Looked up again after the wait, for the same reason as before it. A weapon gone by now only
    // skips the reveal, and the buttons are unlocked all the same.
    next = weaponAt(PlayerWeapons, id);
    if (next) {
        next->gameObject().setActive(true);
        dimLight(*next);
        next->Switch(HandToHandType::None);
    }
    if (PlayerWeaponButtonManager* ui = found_.PWBM.get()) ui->SetButtonInteractibility(true);
}

Routine PlayerScript::WS_Switch_Throwable(int id) {
    // Bare hands are left active here because the melee and ranged side shares that very entry.
    // Hiding it for a throwable could hide the hands while they are the equipped weapon.
    if (PlayerWeaponObject* old = weaponAt(PlayerWeapons, CurrentEquippedThrowableWeapon);
        old && !old->isBareHands()) {
        old->gameObject().setActive(false);
        old->Switch(HandToHandType::None);
    }
    if (PlayerWeaponObject* next = weaponAt(PlayerWeapons, id)) {
        CurrentEquippedThrowableWeapon = id;
        // Choosing bare hands means no throwable is selected. The object's active state is not
        // touched, and the tag tells Switch which panel's hands button was meant.
        if (next->isBareHands()) {
            next->Switch(HandToHandType::HH_Throwable);
        } else {
            next->gameObject().setActive(true);
            next->Switch(HandToHandType::None);
        }
    }
    // The swap is complete before this line, as throwables have no holster or draw to wait for.
    // The co_await also makes the function a coroutine, which its Routine return type relies on.
    co_await wait::nextFrame();
}

// Switches by list index alone and supplies the tag a button would have carried. Bare hands are
// taken as the melee and ranged choice, so this call cannot clear the throwable selection.
void PlayerScript::WS_TEMP_SWITCH(int index) {
    const PlayerWeaponObject* w = weaponAt(PlayerWeapons, index);
    if (!w) return;
    WS_SwitchInventoryWeapon(index, w->W_Type,
                             w->isBareHands() ? HandToHandType::HH_MeleeRanged : HandToHandType::None);
}

void PlayerScript::ResetPlayerWeaponSystem() {
    // Index 0 is the bare hands, which the load check guarantees, and they need no reset. Anything
    // above 0 is switched to itself, which replays its holster and draw.
    if (CurrentEquippedWeapon <= 0) return;
    if (const PlayerWeaponObject* w = weaponAt(PlayerWeapons, CurrentEquippedWeapon))
        WS_SwitchInventoryWeapon(CurrentEquippedWeapon, w->W_Type, HandToHandType::None);
}

// ---- the slot arrays ----

namespace {

// The next owned entry at or after `index`, with `index` moved one past it; the end leaves `index` at the
// array's size and gives null.
template <class T>
T* nextOwned(const std::vector<Handle<T>>& slots, int& index) {
    // With slots owned, not owned, owned and index 0, the first call gives slot 0 and leaves 1,
    // the second gives slot 2 and leaves 3, and the third gives null. Starting over is the
    // caller's task, done through clearSlot.
    if (index < 0) index = 0;
    while (static_cast<std::size_t>(index) < slots.size()) {
        T* s = slots[static_cast<std::size_t>(index)].get();
        // The step comes before the ownership test, so a skipped or empty slot is not looked at
        // again in this round.
        ++index;
        if (s && s->isAvailable) return s;
    }
    return nullptr;
}

template <class T>
void hideAll(const std::vector<Handle<T>>& slots) {
    for (const Handle<T>& h : slots)
        showObjectOf(h.get(), false);
}

void putDetail(UIController* hud, std::size_t section, const AssetRef& sprite) {
    // A HUD with fewer detail pictures than sections is accepted, and the missing picture is
    // simply not updated.
    if (!hud || section >= hud->Detail_Section.size()) return;
    if (Image* image = hud->Detail_Section[section].get()) image->sprite = sprite;
}

// An array with nothing shown: no current weapon, cycling from the start, the HUD's no-weapon picture.
template <class T>
void clearSlot(Handle<T>& current, int& index, UIController* hud, std::size_t section) {
    current.reset();
    // Back to 0, so the press after the empty step finds the first owned weapon again. Two owned
    // weapons therefore cycle as first, second, none, first.
    index = 0;
    // The HUD is tested here as well as in putDetail, because noWeaponImage is read from it before
    // that call is made.
    if (hud) putDetail(hud, section, hud->noWeaponImage);
}

// Clears the gun's state and HUD only. Hiding the gun's object is left to the callers, which must
// do it themselves.
void putGunAway(PlayerScript& p, UIController* hud) {
    setInteractable(p.FireGun_Butt, false);
    clearSlot(p.currentRangedWeapon, p.currentRangedWeaponsIndex, hud, kRangedDetail);
    if (hud) setText(hud->gunAmmo_Count_UI, "0");
}

}  // namespace

// Each press moves to the next owned melee weapon, and the press after the last one puts melee
// away and brings back the plain attack button. Taking a melee weapon also drops the current gun,
// so the two are not held together.
void PlayerScript::NextMeleeWeapon() {
    UIController* ui = hud();
    PlayerAttackCheck* found = nextOwned(MeleeWeaponMeshes, currentMeleeIndex);
    if (!found) {
        hideAll(MeleeWeaponMeshes);
        show(Attack_Button, true);
        show(MeleeAttack_Butt, false);
        clearSlot(currentMeleeWeapon, currentMeleeIndex, ui, kMeleeDetail);
        return;
    }
    if (currentMeleeWeapon.get() == found) return;
    hideAll(MeleeWeaponMeshes);
    show(Attack_Button, false);
    // The gun is hidden through the pointer taken here, since putGunAway resets the handle that
    // leads to it.
    if (PlayerWeaponScript* gun = currentRangedWeapon.get()) {
        showObjectOf(gun, false);
        putGunAway(*this, ui);
    }
    showObjectOf(found, true);
    show(MeleeAttack_Butt, true);
    currentMeleeWeapon = Handle<PlayerAttackCheck>(found);
    putDetail(ui, kMeleeDetail, found->weaponSprite);
}

void PlayerScript::NextRangedWeapon() {
    UIController* ui = hud();
    PlayerWeaponScript* found = nextOwned(RangedWeaponMeshes, currentRangedWeaponsIndex);
    if (!found) {
        hideAll(RangedWeaponMeshes);
        // With a melee weapon in hand its own button is the one on show, so the plain attack
        // button comes back only when there is none.
        if (!currentMeleeWeapon) show(Attack_Button, true);
        putGunAway(*this, ui);
        return;
    }
    if (currentRangedWeapon.get() == found) return;
    hideAll(RangedWeaponMeshes);
    // The mirror of NextMeleeWeapon: a gun replaces the melee weapon. Resetting the melee index as
    // well makes the next melee press start from the first slot.
    if (PlayerAttackCheck* melee = currentMeleeWeapon.get()) {
        showObjectOf(melee, false);
        show(MeleeAttack_Butt, false);
        show(Attack_Button, true);
        clearSlot(currentMeleeWeapon, currentMeleeIndex, ui, kMeleeDetail);
    }
    showObjectOf(found, true);
    currentRangedWeapon = Handle<PlayerWeaponScript>(found);
    setInteractable(FireGun_Butt, true);
    if (ui) setText(ui->gunAmmo_Count_UI, std::to_string(found->roundLeft));
    putDetail(ui, kRangedDetail, found->weaponSprite);
}

// Follows the same cycle as the other two but leaves the melee weapon and the gun alone, so a
// throwable can be selected next to either.
void PlayerScript::NextThrowableWeapon() {
    UIController* ui = hud();
    PlayerWeaponScript* found = nextOwned(ThrowWeaponPrefabs, currentThrowWeaponIndex);
    if (!found) {
        hideAll(ThrowWeaponPrefabs);
        setInteractable(ThrowAttack_Butt, false);
        if (ui) setText(ui->throw_Count_UI, "0");
        clearSlot(currentThrowWeapon, currentThrowWeaponIndex, ui, kThrowDetail);
        return;
    }
    if (currentThrowWeapon.get() == found) return;
    hideAll(ThrowWeaponPrefabs);
    showObjectOf(found, true);
    currentThrowWeapon = Handle<PlayerWeaponScript>(found);
    setInteractable(ThrowAttack_Butt, true);
    putDetail(ui, kThrowDetail, found->weaponSprite);
    if (ui) setText(ui->throw_Count_UI, std::to_string(found->roundLeft));
}

void PlayerScript::Equip_Unequip_Gun() {
    // The toggle works on the first entry of the ranged list, whatever currentRangedWeapon holds.
    // An empty list gives null, and then only the buttons and the mode change.
    PlayerWeaponScript* firstGun = RangedWeaponMeshes.empty() ? nullptr : RangedWeaponMeshes.front().get();
    if (isGunEquipped) {
        isGunEquipped = false;
        show(SpecialAttack_Button, true);
        show(Attack_Button, true);
        show(CrouchButton, true);
        show(switchMelee, true);
        // Melee cycling starts from the first slot again once the gun mode ends.
        currentMeleeIndex = 0;
        show(FireGun_Butt, false);
        showObjectOf(firstGun, false);
        return;
    }
    isGunEquipped = true;
    show(SpecialAttack_Button, false);
    show(Attack_Button, false);
    show(switchMelee, false);
    hideAll(MeleeWeaponMeshes);
    show(MeleeAttack_Butt, false);
    show(FireGun_Butt, true);
    show(CrouchButton, false);
    showObjectOf(firstGun, true);
    // The crouch button has just been hidden, so crouching is switched off here as well.
    if (ThirdPersonController* c = vtdc.get()) c->Crouch(false);
}

// ---- the weapon lists, as the shops and pickups see them ----

namespace {

template <class T>
T* at(const std::vector<Handle<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// The slot weapon at `index` of the throwable or ranged list; null for melee or outside the list.
PlayerWeaponScript* slotWeapon(const PlayerScript& p, PlayerView::WeaponList list, int index) {
    // The index needs no test here because at() turns one outside the list into null.
    if (list == PlayerView::WeaponList::Throwable) return at(p.ThrowWeaponPrefabs, index);
    if (list == PlayerView::WeaponList::Ranged) return at(p.RangedWeaponMeshes, index);
    return nullptr;
}

}  // namespace

std::size_t PlayerScript::weaponCount(WeaponList list) const {
    // Counts slots, including empty ones and weapons not owned. An index below this count can
    // therefore still fail hasWeapon or ownsWeapon.
    switch (list) {
        case WeaponList::Melee:
            return MeleeWeaponMeshes.size();
        case WeaponList::Throwable:
            return ThrowWeaponPrefabs.size();
        case WeaponList::Ranged:
            return RangedWeaponMeshes.size();
    }
    return 0;
}

bool PlayerScript::hasWeapon(WeaponList list, int index) const {
    // Asks only whether the slot holds a weapon. Whether the player has it is answered by
    // ownsWeapon.
    return list == WeaponList::Melee ? at(MeleeWeaponMeshes, index) != nullptr
                                     : slotWeapon(*this, list, index) != nullptr;
}

bool PlayerScript::ownsWeapon(WeaponList list, int index) const {
    if (list == WeaponList::Melee) {
        const PlayerAttackCheck* melee = at(MeleeWeaponMeshes, index);
        return melee && melee->isAvailable;
    }
    const PlayerWeaponScript* weapon = slotWeapon(*this, list, index);
    return weapon && weapon->isAvailable;
}

bool PlayerScript::roundsFull(WeaponList list, int index) const {
    // Melee weapons have no rounds to fill and so count as full. For the other lists an empty slot
    // gives false, and ownership plays no part in the answer.
    if (list == WeaponList::Melee) return true;
    const PlayerWeaponScript* weapon = slotWeapon(*this, list, index);
    return weapon && weapon->roundLeft == weapon->maxRounds;
}

void PlayerScript::grantWeapon(WeaponList list, int index) {
    if (list == WeaponList::Melee) {
        if (PlayerAttackCheck* melee = at(MeleeWeaponMeshes, index)) melee->isAvailable = true;
        return;
    }
    if (PlayerWeaponScript* weapon = slotWeapon(*this, list, index)) {
        weapon->isAvailable = true;
        // Granting a weapon already owned works as a refill: 3 rounds left of 30 become 30.
        // Nothing is equipped here; the weapon turns up when the next-weapon button reaches its
        // slot.
        weapon->roundLeft = weapon->maxRounds;
    }
}

void PlayerScript::addPickupRounds(int id, int rounds) {
    // Here id indexes the inventory list PlayerWeapons, not one of the three slot arrays used by
    // the functions above.
    if (PlayerWeaponObject* weapon = at(PlayerWeapons, id)) weapon->AmmoIncrement(id, rounds);
}

std::optional<PlayerView::WeaponHit> PlayerScript::equippedHit() const {
    // Looks at the melee and ranged selection only, not at the selected throwable. An empty result
    // means the index leads to no weapon, which callers must tell apart from a hit with zero
    // damage.
    const PlayerWeaponObject* weapon = at(PlayerWeapons, CurrentEquippedWeapon);
    if (!weapon) return std::nullopt;
    return WeaponHit{weapon->W_DamageAmount, weapon->W_ShowBlood};
}

}  // namespace bc
