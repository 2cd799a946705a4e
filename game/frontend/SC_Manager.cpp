/*
 * Shows the exit and rate-us panels from one instance that is kept across scene loads. The back
 * key opens the exit panel and stops game time until the player answers; a return to the level
 * selection may open the rate-us panel, depending on saved values. A panel closes in steps: its
 * buttons go off, its tween is toggled, and a routine waits in real time before hiding the root.
 * isExitCall stays set through that wait, so a second back press cannot toggle the panel halfway.
 */
#include "game/frontend/SC_Manager.h"

#include <spdlog/spdlog.h>

#include "game/core/GameManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/UIController.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/MinimapDisplay.h"
#include "platform/ui/UITween.h"

namespace bc {

Handle<SC_Manager> SC_Manager::SC_Instance;

void SC_Manager::reflect(TypeRegistry& r) {
    r.add<SC_Manager>()
        .field<&SC_Manager::RPU_Root>("RPU_Root")
        .field<&SC_Manager::RPU_Panel>("RPU_Panel")
        .field<&SC_Manager::RPU_RateButton>("RPU_RateButton")
        .field<&SC_Manager::RPU_NotNowButton>("RPU_NotNowButton")
        .field<&SC_Manager::LevelsUnlocked>("LevelsUnlocked")
        .field<&SC_Manager::RPU_LevelsPlayed>("RPU_LevelsPlayed")
        .field<&SC_Manager::ShowRateUs>("ShowRateUs")
        .field<&SC_Manager::EP_Root>("EP_Root")
        .field<&SC_Manager::EP_Panel>("EP_Panel")
        .field<&SC_Manager::EP_YesButton>("EP_YesButton")
        .field<&SC_Manager::EP_NoButton>("EP_NoButton")
        .field<&SC_Manager::isExitCall>("isExitCall")
        .op<&SC_Manager::RateUsPanelEvent>("RateUsPanelEvent")
        .op<&SC_Manager::RPU_RateUS>("RPU_RateUS")
        .op<&SC_Manager::RPU_NotNow>("RPU_NotNow")
        .op<&SC_Manager::EP_YesEvent>("EP_YesEvent")
        .op<&SC_Manager::EP_NoEvent>("EP_NoEvent")
        .op<&SC_Manager::RPU_NotNowWait>("RPU_NotNowWait")
        .op<&SC_Manager::RPU_RateUsWait>("RPU_RateUsWait")
        .op<&SC_Manager::EP_NoWait>("EP_NoWait");
}

void SC_Manager::onCreate() {
    if (SC_Instance.get() && SC_Instance.get() != this) {
        world().destroy(gameObject());  // a later load of scene 0 brings a copy: the first one stays
        return;
    }
    SC_Instance = Handle<SC_Manager>(this);
    world().keepAcrossLoads(gameObject());
    readKeys();
}

void SC_Manager::onDestroy() {
    // A copy being destroyed must not clear the handle to the instance that stays.
    if (SC_Instance.get() == this) SC_Instance = {};
}

void SC_Manager::onUpdate() {
    // Keeps a copy from answering the back key along with the kept instance.
    if (SC_Instance.get() != this) return;
    const Input* input = world().service<Input>();
    if (input && (input->backPressed() || input->getKeyDown(KeyCode::GamepadBack))) ExitPanelEvent();
}

void SC_Manager::readKeys() {
    const PreferencesStore* prefs = world().service<PreferencesStore>();
    if (!prefs) return;
    ShowRateUs = SavedKeys::readBool(*prefs, SavedKeys::kIsShowRateUs, true);
    LevelsUnlocked = prefs->getInt(SavedKeys::kLevelsUnlocked, 1);
    RPU_LevelsPlayed = prefs->getInt(SavedKeys::kPlayedLevelsCount, 0);
}

// --- exit panel ---

void SC_Manager::ExitPanelEvent() {
    if (isExitCall) return;
    isExitCall = true;
    world().time().setTimeScale(0.f);
    // The hold goes on together with the zero scale, and EP_NoWait undoes both.
    world().time().setHold(kExitHold, true);
    if (GameObject* root = EP_Root.get()) root->setActive(true);
    if (UITween* panel = EP_Panel.get()) {
        // Game time now stands still, so a tween running on it would never open the panel.
        panel->useUnscaledTime = true;
        panel->Toggle();
    }
    setInteractable(EP_YesButton, true);
    setInteractable(EP_NoButton, true);
    GameManager* manager = levelManager();
    if (!manager) return;  // scene 0: nothing of a level to freeze
    setLevelShown(false);
    if (!Player_vTDC.get()) Player_vTDC = Handle<ThirdPersonController>(manager->playerController());
    if (ThirdPersonController* controller = Player_vTDC.get()) controller->SetTimeScale(0.f);
}

void SC_Manager::EP_YesEvent() {
    if (Device* device = world().service<Device>()) device->quit();
}

void SC_Manager::EP_NoEvent() {
    // The buttons go off first, so a second press cannot toggle the closing panel open again.
    setInteractable(EP_YesButton, false);
    setInteractable(EP_NoButton, false);
    if (UITween* panel = EP_Panel.get()) panel->Toggle();
    startRoutine("EP_NoWait", EP_NoWait());
}

Routine SC_Manager::EP_NoWait() {
    // The time scale is still 0 here, so a wait in game seconds would not end.
    co_await wait::realSeconds(kCloseWait);
    if (GameObject* root = EP_Root.get()) root->setActive(false);
    isExitCall = false;
    world().time().setHold(kExitHold, false);
    world().time().setTimeScale(1.f);
    if (ThirdPersonController* controller = Player_vTDC.get()) controller->SetTimeScale(1.f);
    if (GM.get()) setLevelShown(true);
}

// Returns the cached manager while its handle still resolves; otherwise looks it up again by
// object name. The player controller is dropped at the same time, since it came from the earlier
// manager, and ExitPanelEvent then fetches the new one. The result is null in a scene without a
// "GameManager" object.
GameManager* SC_Manager::levelManager() {
    if (GameManager* manager = GM.get()) return manager;
    GameObject* found = world().find("GameManager");
    GM = Handle<GameManager>(found ? found->getComponent<GameManager>() : nullptr);
    Player_vTDC = {};
    return GM.get();
}

void SC_Manager::setLevelShown(bool on) {
    GameManager* manager = GM.get();
    if (!manager) return;
    if (UIController* hud = manager->uicontroller.get())
        if (GameObject* controls = hud->controls.get()) controls->setActive(on);
    if (GameObject* cam = manager->minimapCam.get())
        if (auto* minimap = cam->getComponent<MinimapDisplay>()) minimap->setEnabled(on);
}

// --- rate-us panel ---

void SC_Manager::RateUsPanelEvent() {
    // This instance outlives scenes, so the values read at creation may be out of date by now.
    readKeys();
    if (!ShowRateUs) return;
    // With exactly two levels unlocked the panel shows on each call, and the count is left as it
    // is.
    if (LevelsUnlocked == 2) {
        showRateUs();
        return;
    }
    PreferencesStore* prefs = world().service<PreferencesStore>();
    // The count climbs to kSilentReturns, then wraps to 0, and the wrap shows the panel. If the
    // limit were 3, a stored 0 would go to 1, 2 and 3 in silence and the fourth return would show
    // it. The count is saved, so it carries on after a restart.
    RPU_LevelsPlayed = RPU_LevelsPlayed < kSilentReturns ? RPU_LevelsPlayed + 1 : 0;
    if (prefs) prefs->setInt(SavedKeys::kPlayedLevelsCount, RPU_LevelsPlayed);
    if (RPU_LevelsPlayed == 0) showRateUs();
}

void SC_Manager::showRateUs() {
    if (GameObject* root = RPU_Root.get()) root->setActive(true);
    if (UITween* panel = RPU_Panel.get()) {
        panel->useUnscaledTime = true;
        panel->Toggle();
    }
}

// Leaves the saved rate-us switch alone, so the panel can come back on a later return.
void SC_Manager::RPU_NotNow() {
    setInteractable(RPU_NotNowButton, false);
    setInteractable(RPU_RateButton, false);
    if (UITween* panel = RPU_Panel.get()) panel->Toggle();
    startRoutine("RPU_NotNowWait", RPU_NotNowWait());
}

Routine SC_Manager::RPU_NotNowWait() {
    co_await wait::realSeconds(kCloseWait);
    if (GameObject* root = RPU_Root.get()) root->setActive(false);
    // Pressable again only once the root is hidden, ready for the next showing.
    setInteractable(RPU_NotNowButton, true);
    setInteractable(RPU_RateButton, true);
}

void SC_Manager::RPU_RateUS() {
    setInteractable(RPU_NotNowButton, false);
    setInteractable(RPU_RateButton, false);
    if (UITween* panel = RPU_Panel.get()) panel->Toggle();
    startRoutine("RPU_RateUsWait", RPU_RateUsWait());
    if (Device* device = world().service<Device>()) device->openAddress("store");
}

Routine SC_Manager::RPU_RateUsWait() {
    // Stored before the wait, so the choice does not depend on the routine reaching its end. From
    // then on RateUsPanelEvent stops at its first check.
    if (PreferencesStore* prefs = world().service<PreferencesStore>())
        SavedKeys::writeBool(*prefs, SavedKeys::kIsShowRateUs, false);
    ShowRateUs = false;
    co_await wait::realSeconds(kCloseWait);
    if (GameObject* root = RPU_Root.get()) root->setActive(false);
    setInteractable(RPU_NotNowButton, true);
    setInteractable(RPU_RateButton, true);
}

void SC_Manager::setInteractable(const Handle<GameObject>& button, bool on) {
    if (GameObject* o = button.get())
        if (auto* b = o->getComponent<Button>()) b->SetInteractable(on);
}

// Goes by the roots, which stay active through the closing wait, so MenuFocus keeps resting until
// the panel is really gone.
bool SC_Manager::overlayShown() const {
    const GameObject* rate = RPU_Root.get();
    const GameObject* exit = EP_Root.get();
    return (rate && rate->activeInHierarchy()) || (exit && exit->activeInHierarchy());
}

}  // namespace bc
