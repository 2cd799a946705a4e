/*
 * Runs the weapon part of the level HUD: which attack buttons show, the two ammunition rings, and
 * two inventory panels that slide open and shut. Creation finds the game manager and the player,
 * numbers the player's weapons by list position and then has the player fill the panels. From then
 * on weapons call in to swap buttons and redraw rings, while item presses are passed on to the
 * player. Panel requests go through routines into togglePanel, which decides between opening,
 * closing and swapping, and movePanel, which animates. The two open flags and the two movement
 * counters are the state these routines share, and they keep the panels from moving against each
 * other.
 */
#include "game/player/PlayerWeaponButtonManager.h"

#include <algorithm>

#include "game/core/AmmoSlotHolder.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerScript.h"
#include "game/player/WS_InventoryContent.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bc {

// Holds the manager created last, since onCreate overwrites it without looking at the old value.
Handle<PlayerWeaponButtonManager> PlayerWeaponButtonManager::PWBM_Instance;

namespace {

constexpr float kSlide = 350.f;   // how far an opening panel slides to the left
constexpr float kStretch = 50.f;  // how much it grows, and how far it pushes the other panel

// The pairs are melee/ranged min and max, then throwable min and max. Closed, the melee/ranged
// panel's lower edge is raised by 50 and the throwable panel's upper edge is lowered by 50, which
// leaves each of them room to grow.
const PlayerWeaponButtonManager::PanelGeometry kBothClosed{
    {0.f, kStretch}, {0.f, 0.f}, {0.f, 0.f}, {0.f, -kStretch}};
// Compared with the closed layout, both melee/ranged corners move 350 left and the lower edge
// drops from 50 to 0, so that panel is 50 taller. The throwable edges go from 0 to -50 and from
// -50 to -100: it keeps its height and moves 50 down.
const PlayerWeaponButtonManager::PanelGeometry kMeleeRangedOpen{
    {-kSlide, 0.f}, {-kSlide, 0.f}, {0.f, -kStretch}, {0.f, -2.f * kStretch}};
// The mirror case: the throwable panel slides left and its upper edge rises from -50 to 0, while
// the melee/ranged edges go from 50 to 100 and from 0 to 50, a plain shift upwards.
const PlayerWeaponButtonManager::PanelGeometry kThrowableOpen{
    {0.f, 2.f * kStretch}, {0.f, kStretch}, {-kSlide, 0.f}, {-kSlide, 0.f}};

// Does not clamp t, so the caller keeps it within 0 to 1. From 0 to 180 at t = 0.25 it gives 45.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

glm::vec2 lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}

// Takes null, so callers can pass a handle's get() or a failed component lookup straight in.
void setInteractable(Button* b, bool on) {
    if (b) b->interactable = on;
}

// The use buttons take their presses through their image as well: a hold-to-fire list listens to the
// touch, not to the button, so the image stops taking touches too.
void setImageTakesTouches(const Button* b, bool on) {
    if (!b) return;
    if (Image* image = b->gameObject().getComponent<Image>()) image->raycastTarget = on;
}

void setButtonOn(const GameObject* o, bool on) {
    if (o) setInteractable(o->getComponent<Button>(), on);
}

void hide(GameObject* o) {
    if (o) o->setActive(false);
}

// Reads the angles back first and replaces z alone, so a tilt set on the arrow in the scene is
// kept during the slide.
void setArrowAngle(RectTransform* arrow, float degrees) {
    if (!arrow) return;
    glm::vec3 e = arrow->transform().localEulerAngles();
    e.z = degrees;
    arrow->transform().setLocalEulerAngles(e);
}

// Only x is taken over; the mark keeps its own height and depth. Both positions are local, so the
// mark lines up with the button only while their parents share the same origin and scale.
void moveMark(RectTransform* mark, const RectTransform* to) {
    if (!mark || !to) return;
    glm::vec3 p = mark->transform().localPosition();
    p.x = to->transform().localPosition().x;
    mark->transform().setLocalPosition(p);
}

}  // namespace

// Counts a panel's movement while it runs. A movement that does not finish (its object switched off, the
// routine stopped) gives the panel buttons back, or they would stay locked for good.
struct PlayerWeaponButtonManager::MovementGuard {
    // A plain reference: the guard must not outlive the manager whose counters it changes.
    PlayerWeaponButtonManager& owner;
    Panel panel;
    // Set as the last step of movePanel. Still false in the destructor, it means the routine was
    // dropped half-way.
    bool finished = false;

    MovementGuard(PlayerWeaponButtonManager& o, Panel p) : owner(o), panel(p) { ++counter(); }
    // Only a melee/ranged movement locks the panel buttons, so only that one has to give them
    // back. The counter goes down in either case, or a request for the other panel would wait for
    // good.
    ~MovementGuard() {
        --counter();
        if (!finished && panel == Panel::MeleeRanged) owner.setOpenCloseButtonsInteractable(true);
    }
    MovementGuard(const MovementGuard&) = delete;
    MovementGuard& operator=(const MovementGuard&) = delete;
    // Returns a reference so that constructor and destructor change the same field of the owner.
    int& counter() { return panel == Panel::MeleeRanged ? owner.meleeRangedMoving_ : owner.throwableMoving_; }
};

const PlayerWeaponButtonManager::PanelGeometry& PlayerWeaponButtonManager::panelGeometry(PanelLayout layout) {
    switch (layout) {
        case PanelLayout::MeleeRangedOpen:
            return kMeleeRangedOpen;
        case PanelLayout::ThrowableOpen:
            return kThrowableOpen;
        case PanelLayout::BothClosed:
            // Shares the return after the switch, which also gives a value outside the enum a
            // valid geometry.
            break;
    }
    return kBothClosed;
}

// The switcher button and the two arrow icons are the fields registered without expected(); the
// code that uses them skips an empty handle. The open flags, the movement counters, GM and PS are
// not registered: they are set at run time.
void PlayerWeaponButtonManager::reflect(TypeRegistry& r) {
    r.add<PlayerWeaponButtonManager>()
        .field<&PlayerWeaponButtonManager::AmmoSlotObject_Prefab>("AmmoSlotObject_Prefab")
        .expected()
        .field<&PlayerWeaponButtonManager::WeaponSwitcherButton>("WeaponSwitcherButton")
        .field<&PlayerWeaponButtonManager::WS_MeleeRanged>("WS_MeleeRanged")
        .expected()
        .field<&PlayerWeaponButtonManager::WS_MR_OC_Button>("WS_MR_OC_Button")
        .expected()
        .field<&PlayerWeaponButtonManager::WS_MR_ArrowIcon>("WS_MR_ArrowIcon")
        .field<&PlayerWeaponButtonManager::WS_MR_IC>("WS_MR_IC")
        .expected()
        .field<&PlayerWeaponButtonManager::WS_MR_SelectionUI>("WS_MR_SelectionUI")
        .expected()
        .field<&PlayerWeaponButtonManager::WS_Throwable>("WS_Throwable")
        .expected()
        .field<&PlayerWeaponButtonManager::WS_T_OC_Button>("WS_T_OC_Button")
        .expected()
        .field<&PlayerWeaponButtonManager::WS_T_ArrowIcon>("WS_T_ArrowIcon")
        .field<&PlayerWeaponButtonManager::WS_T_IC>("WS_T_IC")
        .expected()
        .field<&PlayerWeaponButtonManager::WS_T_SelectionUI>("WS_T_SelectionUI")
        .expected()
        .field<&PlayerWeaponButtonManager::WS_ItemButtonPrefab>("WS_ItemButtonPrefab")
        .expected()
        .field<&PlayerWeaponButtonManager::HH_Button>("HH_Button")
        .expected()
        .field<&PlayerWeaponButtonManager::HH_SpecialAttack>("HH_SpecialAttack")
        .expected()
        .field<&PlayerWeaponButtonManager::MW_ButtonHolder>("MW_ButtonHolder")
        .expected()
        .field<&PlayerWeaponButtonManager::MW_UseButton>("MW_UseButton")
        .expected()
        .field<&PlayerWeaponButtonManager::RW_ButtonHolder>("RW_ButtonHolder")
        .expected()
        .field<&PlayerWeaponButtonManager::RW_AmmoSlotHolder>("RW_AmmoSlotHolder")
        .expected()
        .field<&PlayerWeaponButtonManager::RW_UseButton>("RW_UseButton")
        .expected()
        .field<&PlayerWeaponButtonManager::RW_ReloadButton>("RW_ReloadButton")
        .expected()
        .field<&PlayerWeaponButtonManager::RW_AmmoCount>("RW_AmmoCount")
        .expected()
        .field<&PlayerWeaponButtonManager::TW_ButtonHolder>("TW_ButtonHolder")
        .expected()
        .field<&PlayerWeaponButtonManager::TW_AmmoSlotHolder>("TW_AmmoSlotHolder")
        .expected()
        .field<&PlayerWeaponButtonManager::TW_UseButton>("TW_UseButton")
        .expected()
        .op<&PlayerWeaponButtonManager::DisableAllButtons>("DisableAllButtons")
        .op<&PlayerWeaponButtonManager::SetButtonInteractibility>("SetButtonInteractibility")
        .op<&PlayerWeaponButtonManager::Instantiate_RWAmmoSlots>("Instantiate_RWAmmoSlots")
        .op<&PlayerWeaponButtonManager::Instantiate_TWAmmoSlots>("Instantiate_TWAmmoSlots")
        .op<&PlayerWeaponButtonManager::Deplete_RWAmmoSlot>("Deplete_RWAmmoSlot")
        .op<&PlayerWeaponButtonManager::Deplete_TWAmmoSlot>("Deplete_TWAmmoSlot")
        .op<&PlayerWeaponButtonManager::WS_OpenClose_MeleeRanged>("WS_OpenClose_MeleeRanged")
        .op<&PlayerWeaponButtonManager::WS_OpenClose_Throwable>("WS_OpenClose_Throwable")
        .op<&PlayerWeaponButtonManager::WS_OC_MR>("WS_OC_MR")
        .op<&PlayerWeaponButtonManager::WS_OC_MR_R>("WS_OC_MR_R")
        .op<&PlayerWeaponButtonManager::WS_OC_T>("WS_OC_T")
        .op<&PlayerWeaponButtonManager::WS_OC_T_R>("WS_OC_T_R");
}

// --- creation ---

void PlayerWeaponButtonManager::onCreate() {
    // Set before the panels are built, so code called during the build can already reach the
    // manager here.
    PWBM_Instance = this;
    if (GameManager* manager = GameManager::find(world())) {
        GM = manager;
        // Without a player PS stays empty, and the numbering and the filling of the panels below
        // do nothing.
        if (manager->player) PS = manager->playerComponent<PlayerScript>();
    }
    // Done before either way of building, so the weapons have their ids when the panels are
    // filled.
    numberWeapons();
    // The player builds the panels through the selection UI it took from the HUD on its first frame (with
    // the HUD itself). Made with the level, this runs before that frame: the panels are then built on the
    // next one.
    if (PS && !PS->hud())
        startRoutine("BuildInventory", buildInventoryAfterPlayerStart());
    else
        buildInventory();
}

// A weapon's id is its place in the player's list and replaces any id it had. Empty places are
// skipped but still count: a list of weapon, nothing, weapon gives the ids 0 and 2. AmmoIncrement
// compares against this id, so reordering the list changes which weapon a pickup feeds.
void PlayerWeaponButtonManager::numberWeapons() {
    PlayerScript* player = PS.get();
    if (!player) return;
    for (std::size_t i = 0; i < player->PlayerWeapons.size(); ++i)
        if (PlayerWeaponObject* w = player->PlayerWeapons[i].get()) w->W_ID = static_cast<int>(i);
}

void PlayerWeaponButtonManager::buildInventory() {
    if (PlayerScript* player = PS.get()) player->InitializeWeaponsInventory();
    // Above the item buttons, which were just added after them.
    if (RectTransform* mark = WS_MR_SelectionUI.get()) mark->transform().setAsLastSibling();
    // Must follow InitializeWeaponsInventory like the line before it: siblings that come later are
    // drawn on top, and a mark moved earlier would end up under the new buttons.
    if (RectTransform* mark = WS_T_SelectionUI.get()) mark->transform().setAsLastSibling();
}

// Waits exactly one frame and does not look at the HUD again. The player is fetched anew in
// buildInventory, so one destroyed meanwhile is skipped.
Routine PlayerWeaponButtonManager::buildInventoryAfterPlayerStart() {
    co_await wait::nextFrame();
    buildInventory();
}

// Looked up once, in onCreate; null if the level had no manager then.
GameManager* PlayerWeaponButtonManager::levelManager() const {
    return GM.get();
}

PlayerScript* PlayerWeaponButtonManager::playerScript() const {
    return PS.get();
}

// --- buttons ---

void PlayerWeaponButtonManager::DisableAllButtons() {
    // The throwable holder is left out on purpose of the layout: a throwable is held beside the
    // other weapon, so changing that weapon must not hide its button. PlayerWeaponObject::Switch
    // calls this first and then shows what the chosen weapon needs.
    hide(HH_Button.get());
    hide(HH_SpecialAttack.get());
    hide(MW_ButtonHolder.get());
    hide(RW_ButtonHolder.get());
}

// Changes whether buttons react, not whether they show, so a hidden button comes back in the state
// set here. The two open/close buttons are not touched; their lock belongs to the panel movement.
void PlayerWeaponButtonManager::SetButtonInteractibility(bool isInteractable) {
    setInteractable(WeaponSwitcherButton.get(), isInteractable);
    setButtonOn(HH_Button.get(), isInteractable);
    setButtonOn(HH_SpecialAttack.get(), isInteractable);
    setInteractable(MW_UseButton.get(), isInteractable);
    setImageTakesTouches(MW_UseButton.get(), isInteractable);
    setInteractable(RW_UseButton.get(), isInteractable);
    setImageTakesTouches(RW_UseButton.get(), isInteractable);
    setInteractable(RW_ReloadButton.get(), isInteractable);
    setInteractable(TW_UseButton.get(), isInteractable);
    setImageTakesTouches(TW_UseButton.get(), isInteractable);
    // Goes through the lists as they are now. An item button added later does not get this setting
    // until the next call.
    for (const Handle<WS_InventoryContent>& panel : {WS_MR_IC, WS_T_IC})
        if (const WS_InventoryContent* content = panel.get())
            for (const Handle<WS_InventoryItem>& item : content->ItemButtons)
                if (const WS_InventoryItem* i = item.get()) setButtonOn(&i->gameObject(), isInteractable);
}

// Locks or frees both buttons together, because a melee/ranged movement rewrites the throwable
// panel's offsets too.
void PlayerWeaponButtonManager::setOpenCloseButtonsInteractable(bool on) {
    setInteractable(WS_MR_OC_Button.get(), on);
    setInteractable(WS_T_OC_Button.get(), on);
}

// --- rings ---

void PlayerWeaponButtonManager::Instantiate_RWAmmoSlots(int MaxAmmoSlots, int CurrentAmmo) {
    // Weapons call this on selection and after a reload, when the whole ring has to match new
    // counts. Single shots go through the Deplete methods instead.
    if (AmmoSlotHolder* ring = RW_AmmoSlotHolder.get())
        ring->AddAmmoSlots(AmmoSlotObject_Prefab, MaxAmmoSlots, CurrentAmmo);
}

void PlayerWeaponButtonManager::Instantiate_TWAmmoSlots(int MaxAmmoSlots, int CurrentAmmo) {
    if (AmmoSlotHolder* ring = TW_AmmoSlotHolder.get())
        ring->AddAmmoSlots(AmmoSlotObject_Prefab, MaxAmmoSlots, CurrentAmmo);
}

// CurrentAmmo is the count after the shot: the weapon lowers it before calling.
void PlayerWeaponButtonManager::Deplete_RWAmmoSlot(int MaxAmmoSlots, int CurrentAmmo) {
    if (AmmoSlotHolder* ring = RW_AmmoSlotHolder.get()) ring->DepleteAmmoSlot(MaxAmmoSlots, CurrentAmmo);
}

void PlayerWeaponButtonManager::Deplete_TWAmmoSlot(int MaxAmmoSlots, int CurrentAmmo) {
    if (AmmoSlotHolder* ring = TW_AmmoSlotHolder.get()) ring->DepleteAmmoSlot(MaxAmmoSlots, CurrentAmmo);
}

// --- the inventory ---

void PlayerWeaponButtonManager::OnInventoryItemPressed(int _ID, PlayerWeaponObject::WeaponType _WType,
                                                       WS_InventoryItem::HandToHandType _HHType) {
    // Only passes the choice on. Moving the mark and closing the panel is the work of
    // SetSelectionUI.
    if (PlayerScript* player = PS.get()) player->WS_SwitchInventoryWeapon(_ID, _WType, _HHType);
}

void PlayerWeaponButtonManager::SetSelectionUI(PlayerWeaponObject::WeaponType _WType,
                                               WS_InventoryItem::HandToHandType _HHType,
                                               const RectTransform* _RTransform, bool wasButtonPressed) {
    using WT = PlayerWeaponObject::WeaponType;
    using HH = WS_InventoryItem::HandToHandType;
    // Bare hands have an entry in both panels, so the weapon type alone does not tell which mark
    // to move; _HHType decides.
    const bool hands = _WType == WT::HandToHand;
    if (_WType == WT::MeleeWeapon || _WType == WT::RangedWeapon || (hands && _HHType == HH::HH_MeleeRanged)) {
        moveMark(WS_MR_SelectionUI.get(), _RTransform);
        // This is a toggle, so it closes the panel because the pressed item sat in an open one.
        // With wasButtonPressed false only the mark moves, which suits a selection made from code.
        if (wasButtonPressed) startRoutine("WS_OC_MR", WS_OC_MR(kItemPressLerpTime));
    } else if (_WType == WT::ThrowableWeapon || (hands && _HHType == HH::HH_Throwable)) {
        moveMark(WS_T_SelectionUI.get(), _RTransform);
        if (wasButtonPressed) startRoutine("WS_OC_T", WS_OC_T(kItemPressLerpTime));
    }
}

// --- the panels ---

void PlayerWeaponButtonManager::WS_OpenClose_MeleeRanged(float LerpTime) {
    startRoutine("WS_OC_MR", WS_OC_MR(LerpTime));
}

void PlayerWeaponButtonManager::WS_OpenClose_Throwable(float LerpTime) {
    startRoutine("WS_OC_T", WS_OC_T(LerpTime));
}

// When the other panel is open this ends as soon as the two follow-up routines are started, so its
// end does not mean that the panel is open.
Routine PlayerWeaponButtonManager::WS_OC_MR(float LerpTime) {
    co_await togglePanel(Panel::MeleeRanged, LerpTime);
}

// The second half of a swap. The wait is only a rough match for the other panel's closing, which
// ends on a whole frame; if that still runs, togglePanel waits out the rest.
Routine PlayerWeaponButtonManager::WS_OC_MR_R(float LerpTime) {
    co_await wait::seconds(LerpTime);
    WS_OpenClose_MeleeRanged(LerpTime);
}

Routine PlayerWeaponButtonManager::WS_OC_T(float LerpTime) {
    co_await togglePanel(Panel::Throwable, LerpTime);
}

Routine PlayerWeaponButtonManager::WS_OC_T_R(float LerpTime) {
    co_await wait::seconds(LerpTime);
    WS_OpenClose_Throwable(LerpTime);
}

Routine PlayerWeaponButtonManager::togglePanel(Panel panel, float LerpTime) {
    const bool meleeRanged = panel == Panel::MeleeRanged;
    // One panel moves at a time: a request made while the other panel moves waits for that movement to end
    // and goes by what it left. Two movements at once would each write both panels, and could leave both
    // marked open, which no toggle undoes.
    const int& otherMoving = meleeRanged ? throwableMoving_ : meleeRangedMoving_;
    // otherMoving is a reference so that each pass reads the live counter; a copy would never
    // reach 0.
    while (otherMoving > 0)
        co_await wait::nextFrame();
    // Read after the wait, because a movement changes its flag only when it ends. Read earlier,
    // the flags would describe the layout before that movement.
    const bool open = meleeRanged ? WS_MR_isActive : WS_T_isActive;
    const bool otherOpen = meleeRanged ? WS_T_isActive : WS_MR_isActive;
    // There is no geometry for two open panels, so nothing is moved from such a state.
    if (open && otherOpen) co_return;
    if (open) {
        co_await movePanel(panel, false, LerpTime);
    } else if (otherOpen) {
        // Two movements: the other panel closes, and LerpTime later this one is asked for again.
        if (meleeRanged) {
            // With the throwable panel open and LerpTime 0.2, it starts closing now, and 0.2
            // seconds later this panel is asked for again, finds both closed and opens. The swap
            // takes about 0.4 seconds.
            WS_OpenClose_Throwable(LerpTime);
            startRoutine("WS_OC_MR_R", WS_OC_MR_R(LerpTime));
        } else {
            WS_OpenClose_MeleeRanged(LerpTime);
            startRoutine("WS_OC_T_R", WS_OC_T_R(LerpTime));
        }
    } else {
        co_await movePanel(panel, true, LerpTime);
    }
}

Routine PlayerWeaponButtonManager::movePanel(Panel panel, bool opening, float LerpTime) {
    // Lives in the routine's frame, so the counter is raised before the first wait and lowered
    // whether the routine ends or is destroyed while waiting.
    MovementGuard guard(*this, panel);
    const bool meleeRanged = panel == Panel::MeleeRanged;
    const PanelGeometry& open = meleeRanged ? kMeleeRangedOpen : kThrowableOpen;
    // Closing is the opening with its ends swapped, so one loop serves both directions.
    const PanelGeometry& from = opening ? kBothClosed : open;
    const PanelGeometry& to = opening ? open : kBothClosed;
    const float arrowFrom = opening ? 0.f : kArrowOpenAngle;
    const float arrowTo = opening ? kArrowOpenAngle : 0.f;
    const Handle<RectTransform>& arrow = meleeRanged ? WS_MR_ArrowIcon : WS_T_ArrowIcon;

    // Only the melee/ranged panel locks the panel buttons while it moves.
    if (meleeRanged) setOpenCloseButtonsInteractable(false);
    float elapsed = 0.f;
    // With a LerpTime of 0 or less the loop is skipped, which avoids the division and jumps to the
    // end values. With 0.25 seconds and frames of 0.0625, t runs 0, 0.25, 0.5, 0.75 and the arrow
    // of an opening panel passes 0, 45, 90 and 135 degrees.
    while (elapsed < LerpTime) {
        const float t = std::clamp(elapsed / LerpTime, 0.f, 1.f);
        applyGeometry(from, to, t);
        setArrowAngle(arrow.get(), lerp(arrowFrom, arrowTo, t));
        elapsed += time().deltaTime();
        co_await wait::nextFrame();
    }
    if (meleeRanged) setOpenCloseButtonsInteractable(true);
    // The loop stops before t reaches 1, so the resting layout has to be written here.
    applyGeometry(from, to, 1.f);
    if (RectTransform* a = arrow.get()) a->transform().setLocalEulerAngles({0.f, 0.f, arrowTo});
    (meleeRanged ? WS_MR_isActive : WS_T_isActive) = opening;
    // Comes after the open flag is written. The guard then lowers the counter, and a request
    // waiting in togglePanel must find the new flag when it goes on.
    guard.finished = true;
}

// Both panels are written at each step, since opening one pushes the other. Half-way through
// opening melee/ranged, its min corner is between (0, 50) and (-350, 0), at (-175, 25).
void PlayerWeaponButtonManager::applyGeometry(const PanelGeometry& from, const PanelGeometry& to, float t) {
    // At t = 1 the end values are written as they are, not as a sum that could miss them by a rounding.
    const bool end = t >= 1.f;
    if (RectTransform* mr = WS_MeleeRanged.get())
        mr->setOffsets(end ? to.meleeRangedMin : lerp(from.meleeRangedMin, to.meleeRangedMin, t),
                       end ? to.meleeRangedMax : lerp(from.meleeRangedMax, to.meleeRangedMax, t));
    if (RectTransform* th = WS_Throwable.get())
        th->setOffsets(end ? to.throwableMin : lerp(from.throwableMin, to.throwableMin, t),
                       end ? to.throwableMax : lerp(from.throwableMax, to.throwableMax, t));
}

}  // namespace bc
