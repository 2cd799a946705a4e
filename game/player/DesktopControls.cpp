/*
 * Turns desktop and pad input into the game's actions by two routes. Bindings with a HUD key are
 * installed as aliases on the Input service, so the HUD's own key handling does the work; aiming,
 * weapon cycling, slot picks and the analogue triggers are polled in onUpdate while playing()
 * holds. The state for both routes sits in live_. Aliases are cleared by reading the current
 * bindings, so they have to be removed before a binding changes.
 */
#include "game/player/DesktopControls.h"

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponObject.h"
#include "packages/character/ThirdPersonCamera.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UITween.h"

namespace bc {

namespace {

using K = KeyCode;

// Each action: its name, its desktop keys and pad button, and the HUD key it stands in for (None: the
// action is this component's own, or the key is the character controller's).
struct ActionInfo {
    const char* name;
    KeyBinding defaults;
    KeyCode hudKey;
};
// clang-format off
constexpr ActionInfo kActions[DesktopControls::ActionCount] = {
    {"Fire",       {K::Mouse0, K::None, K::GamepadRightShoulder}, K::F},
    {"Attack",     {K::Mouse0, K::None, K::GamepadWest},          K::J},
    {"Aim",        {K::Mouse1, K::None, K::None},                 K::None},
    {"TakeDown",   {K::E, K::None, K::GamepadBack},               K::E},
    {"Use",        {K::E, K::None, K::None},                      K::T},
    {"Reload",     {K::R, K::None, K::GamepadNorth},              K::R},
    {"Throw",      {K::G, K::None, K::GamepadLeftShoulder},       K::G},
    {"NextWeapon", {K::Q, K::None, K::None},                      K::None},
    {"Slot1",      {K::Alpha1, K::None, K::None},                 K::None},
    {"Slot2",      {K::Alpha2, K::None, K::None},                 K::None},
    {"Slot3",      {K::Alpha3, K::None, K::None},                 K::None},
    {"Slot4",      {K::Alpha4, K::None, K::None},                 K::None},
    {"Pause",      {K::Escape, K::None, K::GamepadStart},         K::P},
    {"Jump",       {K::Space, K::None, K::GamepadSouth},          K::Space},
    {"Crouch",     {K::C, K::None, K::None},                      K::C},
    {"Run",        {K::LeftShift, K::None, K::None},              K::LeftShift},
};
// clang-format on

}  // namespace

void DesktopControls::reflect(TypeRegistry& r) {
    using T = DesktopControls;
    r.add<T>()
        .field<&T::captureCursor>("captureCursor")
        .field<&T::slotButtons>("slotButtons")
        .op<&T::ApplyBindings>("ApplyBindings")
        .op<&T::ResetBindings>("ResetBindings");
}

// A row of kActions, its Action value and its binding id must be the same number, because the code
// indexes the table and the bindings with one id. Add or move an action in both the enum and the
// table.
void DesktopControls::defineActions() {
    for (const ActionInfo& a : kActions)
        live_.bindings.define(a.name, a.defaults);
}

void DesktopControls::onEnable() {
    // Actions are defined once, and before the load, so the stored keys have actions to land on. A
    // later enable keeps the definitions and reads the store again.
    if (live_.bindings.count() == 0) defineActions();
    if (const PreferencesStore* prefs = world().service<PreferencesStore>()) live_.bindings.load(*prefs);
    installAliases();
}

void DesktopControls::onDisable() {
    // Aiming and cursor capture are requests held by the camera and the input, so they are
    // withdrawn here; no update will run to do it while this is disabled.
    setAiming(false);
    if (Input* input = world().service<Input>()) input->wantCursorCaptured(false);
    removeAliases();
}

void DesktopControls::installAliases() {
    // Starting from a clean slate lets this be called repeatedly without stacking the same
    // aliases.
    removeAliases();
    Input* input = world().service<Input>();
    if (!input) return;
    for (int id = 0; id < ActionCount; ++id) {
        const KeyCode hud = kActions[id].hudKey;
        if (hud == KeyCode::None) continue;
        const KeyBinding& b = live_.bindings.binding(id);
        // Fire makes Mouse0 and the right shoulder button stand in for F. Attack maps Mouse0 to J
        // as well, so one click presses both HUD keys. A key equal to its HUD key needs no alias:
        // Reload by default adds just the pad button.
        for (KeyCode k : {b.key, b.alt, b.pad})
            if (k != KeyCode::None && k != hud) input->addKeyAlias(k, hud);
    }
    live_.aliased = input;
}

void DesktopControls::removeAliases() {
    Input* input = live_.aliased;
    live_.aliased = nullptr;
    // The stored pointer is compared with the world's present Input before use; if the service was
    // replaced, the old one is not touched.
    if (!input || input != world().service<Input>()) return;
    for (int id = 0; id < ActionCount; ++id) {
        const KeyBinding& b = live_.bindings.binding(id);
        for (KeyCode k : {b.key, b.alt, b.pad})
            input->clearKeyAliases(k);
    }
}

void DesktopControls::ApplyBindings() {
    if (PreferencesStore* prefs = world().service<PreferencesStore>()) live_.bindings.save(*prefs);
    // While disabled the bindings are only stored; onEnable installs them later.
    if (enabled()) installAliases();
}

void DesktopControls::ResetBindings() {
    // The old keys must be cleared while the bindings still list them; after the reset they could
    // no longer be found.
    removeAliases();
    live_.bindings.resetToDefaults();
    ApplyBindings();
}

bool DesktopControls::Rebind(const std::string& action, const std::string& slot, const std::string& key) {
    const auto code = keyFromName(key);
    const int id = live_.bindings.find(action);
    // An unrecognised slot name falls through to Key here, but the check below rejects it before s
    // is used.
    const KeyBindings::Slot s = slot == "Alt" ? KeyBindings::Slot::Alt
                                : slot == "Pad" ? KeyBindings::Slot::Pad
                                                : KeyBindings::Slot::Key;
    if (!code || id < 0 || (slot != "Key" && slot != "Alt" && slot != "Pad")) return false;
    removeAliases();
    const bool ok = live_.bindings.rebind(id, s, *code);
    // Run even when the rebind was refused, since the aliases were removed just above and have to
    // come back.
    ApplyBindings();
    return ok;
}

// Reached through the UIController on this same object, then its manager; a gap anywhere in that
// chain gives null.
PlayerScript* DesktopControls::player() const {
    const UIController* hud = gameObject().getComponent<UIController>();
    const GameManager* gm = hud ? hud->gm.get() : nullptr;
    GameObject* p = gm ? gm->player.get() : nullptr;
    return p ? p->getComponent<PlayerScript>() : nullptr;
}

ThirdPersonCamera* DesktopControls::camera() const {
    Camera* main = Camera::main(const_cast<World&>(world()));
    return main ? main->gameObject().getComponent<ThirdPersonCamera>() : nullptr;
}

bool DesktopControls::playing() const {
    const UIController* hud = gameObject().getComponent<UIController>();
    const GameObject* controls = hud ? hud->controls.get() : nullptr;
    const GameObject* inGame = hud ? hud->InGameUI.get() : nullptr;
    // A missing HUD or controls object counts as not playing, as does a time scale of zero. Past
    // this line hud is known to be non-null, which the panel list below relies on.
    if (!controls || !controls->activeInHierarchy() || world().time().timeScale() <= 0.f) return false;
    // The outcome panels hide the in-game HUD; the intro and a cutscene's own controls want the pointer.
    if (inGame && !inGame->activeInHierarchy()) return false;
    for (const GameObject* panel : {hud->Tutorial_Intro_Panel ? &hud->Tutorial_Intro_Panel->gameObject() : nullptr,
                                    hud->CutSceneUI_Holder.get()})
        if (panel && panel->activeInHierarchy()) return false;
    const PlayerScript* p = player();
    if (!p || !p->gameObject().activeInHierarchy()) return false;
    if (const ThirdPersonController* c = p->vtdc.get(); c && c->isDead()) return false;
    const PlayerWeaponButtonManager* panels = PlayerWeaponButtonManager::PWBM_Instance.get();
    // With no weapon panel manager there is no panel to be open, so play goes on.
    return !panels || (!panels->meleeRangedOpen() && !panels->throwableOpen());
}

void DesktopControls::onUpdate() {
    Input* input = world().service<Input>();
    if (!input) return;
    if (live_.aliased != input) installAliases();
    const bool play = playing();
    input->wantCursorCaptured(play && captureCursor);
    if (!play) {
        // Lets go of the aim when play stops, even if the button is still held; it resumes from
        // the held state once play returns.
        setAiming(false);
        return;
    }
    triggers(*input);
    const KeyBindings& b = live_.bindings;
    const float lt = input->gamepadAxis(GamepadAxis::LeftTrigger);
    setAiming(b.held(*input, Aim) || lt > kTriggerPress);
    const float wheel = input->wheelSteps();
    // Wheel down steps forward like the NextWeapon key, wheel up steps back.
    if (b.pressed(*input, NextWeapon) || wheel < 0.f) cycleWeapon(1);
    if (wheel > 0.f) cycleWeapon(-1);
    // Until the panel has weapons, the number keys stay with the HUD's slot buttons.
    if (!takeSlotKeys()) return;
    for (int s = 0; s < 4; ++s)
        if (b.pressed(*input, Slot1 + s)) selectSlot(s);
}

// Once the panel holds the player's weapons, the number keys are the panel's.
bool DesktopControls::takeSlotKeys() {
    // A one-way latch: the buttons give up their keys once, and later frames skip the work.
    if (live_.slotsTaken) return true;
    const PlayerScript* p = player();
    if (!p || p->PlayerWeapons.empty()) return false;
    // Just the keyboard key is dropped; the button's pad binding is passed back unchanged.
    for (const Handle<Button>& h : slotButtons)
        if (Button* b = h.get()) b->bindKeys(KeyCode::None, b->gamepadButton);
    live_.slotsTaken = true;
    return true;
}

// The right trigger fires (held) as the fire button does; the left one aims.
void DesktopControls::triggers(Input& input) {
    const bool pulled = input.gamepadAxis(GamepadAxis::RightTrigger) > kTriggerPress;
    // Acts on changes alone. A pull from 0.3 to 0.6 starts firing once, holding it does nothing
    // more, and easing back to 0.4 sends the release. Melee answers the pull and ignores the
    // release.
    if (pulled == live_.triggerFire) return;
    live_.triggerFire = pulled;
    if (PlayerScript* p = player()) {
        const PlayerWeaponObject* w =
            p->CurrentEquippedWeapon >= 0 && p->CurrentEquippedWeapon < static_cast<int>(p->PlayerWeapons.size())
                ? p->PlayerWeapons[static_cast<std::size_t>(p->CurrentEquippedWeapon)].get()
                : nullptr;
        if (w && w->W_Type == PlayerWeaponObject::WeaponType::RangedWeapon)
            p->W_UseRangedWeapon(pulled);
        else if (pulled)
            p->MeleeAttack_Start();
    }
}

void DesktopControls::setAiming(bool on) {
    // Callers may ask every frame; the camera hears about it when the state changes.
    if (on == live_.aiming) return;
    live_.aiming = on;
    if (ThirdPersonCamera* cam = camera()) cam->setAiming(on);
}

// The next (or previous) weapon of the panel that the player owns, round the list.
void DesktopControls::cycleWeapon(int step) const {
    PlayerScript* p = player();
    if (!p) return;
    const int n = static_cast<int>(p->PlayerWeapons.size());
    for (int k = 1; k < n; ++k) {
        // C++ remainders can be negative, hence the second wrap: with 4 weapons, weapon 0 in hand
        // and step -1, the index goes from -1 to 3. k stops short of n, so the search ends before
        // coming back to the current weapon.
        const int i = ((p->CurrentEquippedWeapon + step * k) % n + n) % n;
        const PlayerWeaponObject* w = p->PlayerWeapons[static_cast<std::size_t>(i)].get();
        if (w && w->W_IsAvailable && w->W_Type != PlayerWeaponObject::WeaponType::ThrowableWeapon) {
            p->WS_TEMP_SWITCH(i);
            return;
        }
    }
}

// The slot-th weapon the player owns in the panel (throwables left out: they have their own button).
void DesktopControls::selectSlot(int slot) const {
    PlayerScript* p = player();
    if (!p) return;
    int seen = 0;
    for (std::size_t i = 0; i < p->PlayerWeapons.size(); ++i) {
        const PlayerWeaponObject* w = p->PlayerWeapons[i].get();
        if (!w || !w->W_IsAvailable || w->W_Type == PlayerWeaponObject::WeaponType::ThrowableWeapon) continue;
        // seen counts owned, non-throwable entries. For a list of owned, unowned, throwable,
        // owned, slot 1 is index 3. A slot beyond the count does nothing, and picking the weapon
        // already in hand doesn't switch.
        if (seen++ == slot) {
            if (static_cast<int>(i) != p->CurrentEquippedWeapon) p->WS_TEMP_SWITCH(static_cast<int>(i));
            return;
        }
    }
}

}  // namespace bc
