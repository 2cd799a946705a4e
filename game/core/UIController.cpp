/*
 * Drives the level's HUD from the opening title to the load that leaves the level. onCreate looks
 * up the level manager that the other methods reach through gm, and onStart stops the clock and
 * starts the opening routine. Pausing and resuming mirror each other across the controls, the
 * clock, the player's own time scale, the minimap and the car camera's listener. The outcome
 * methods open a panel, and the ways out either reload the scene or set a MenuReturn flag and load
 * scene 0. References are handles tested at each use, so a level lacking a panel skips that step.
 */
#include "game/core/UIController.h"

#include <spdlog/spdlog.h>

#include "game/ads/AdsMaster.h"
#include "game/core/Bomb.h"
#include "game/core/GameManager.h"
#include "game/core/MenuReturn.h"
#include "game/core/PlayerView.h"
#include "game/core/SavedKeys.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/touch/TouchStick.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"

namespace bc {

// Shared by the whole program, so it outlives a scene load; onStart sets it back to true, and each
// level opens with steering.
bool UIController::isSteering = true;

void UIController::reflect(TypeRegistry& r) {
    // Every reference but the manager (found by name) and the two the HUD never uses is expected of a
    // level scene: the validator warns about one left empty.
    r.add<UIController>()
        .field<&UIController::gm>("gm")
        .field<&UIController::controls>("controls")
        .expected()
        .field<&UIController::InGameUI>("InGameUI")
        .expected()
        .field<&UIController::vehicleControls>("vehicleControls")
        .expected()
        .field<&UIController::steerUI_Car>("steerUI_Car")
        .expected()
        .field<&UIController::buttonUI_Car>("buttonUI_Car")
        .expected()
        .field<&UIController::LevelCompletePanel>("LevelCompletePanel")
        .expected()
        .field<&UIController::LevelFailedPanel>("LevelFailedPanel")
        .expected()
        .field<&UIController::PausePanel>("PausePanel")
        .expected()
        .field<&UIController::FadePanel>("FadePanel")
        .expected()
        .field<&UIController::loading>("loading")
        .field<&UIController::levelTitle>("levelTitle")
        .expected()
        .field<&UIController::Tutorial_Intro_Panel>("Tutorial_Intro_Panel")
        .expected()
        .field<&UIController::blockedAreaText>("blockedAreaText")
        .expected()
        .field<&UIController::cash_text_UI>("cash_text_UI")
        .expected()
        .field<&UIController::people_text_UI>("people_text_UI")
        .expected()
        .field<&UIController::lockPick_Count_UI>("lockPick_Count_UI")
        .expected()
        .field<&UIController::throw_Count_UI>("throw_Count_UI")
        .expected()
        .field<&UIController::gunAmmo_Count_UI>("gunAmmo_Count_UI")
        .expected()
        .field<&UIController::EnterCarDoor_UI>("EnterCarDoor_UI")
        .expected()
        .field<&UIController::ExitCarDoor_UI>("ExitCarDoor_UI")
        .expected()
        .field<&UIController::LockPick_UI>("LockPick_UI")
        .expected()
        .field<&UIController::CutSceneUI_Holder>("CutSceneUI_Holder")
        .expected()
        .field<&UIController::SummaryPointUI>("SummaryPointUI")
        .expected()
        .field<&UIController::SummaryPointText>("SummaryPointText")
        .expected()
        .field<&UIController::healthbar>("healthbar")
        .expected()
        .field<&UIController::InventoryPanel>("InventoryPanel")
        .field<&UIController::Detail_Section>("Detail_Section")
        .field<&UIController::noWeaponImage>("noWeaponImage")
        .field<&UIController::buttonPress>("buttonPress")
        .expected()
        .field<&UIController::Btn_Bomb>("Btn_Bomb")
        .expected()
        .field<&UIController::progressBar>("progressBar")
        .expected()
        .field<&UIController::progressFill>("progressFill")
        .expected()
        .field<&UIController::PWBM>("PWBM")
        .op<&UIController::PauseGame>("PauseGame")
        .op<&UIController::ResumeGame>("ResumeGame")
        .op<&UIController::LevelComplete>("LevelComplete")
        .op<&UIController::LevelFailed>("LevelFailed")
        .op<&UIController::LoadNextLevel>("LoadNextLevel")
        .op<&UIController::Restart>("Restart")
        .op<&UIController::GoToMainMenu>("GoToMainMenu")
        .op<&UIController::ChangeDriveInput>("ChangeDriveInput")
        .op<&UIController::Btn_Bomb_Down>("Btn_Bomb_Down")
        .op<&UIController::Btn_Bomb_Up>("Btn_Bomb_Up")
        .op<&UIController::StartingShashka>("StartingShashka")
        .op<&UIController::Loading>("Loading")
        .op<&UIController::GameFinishLoading>("GameFinishLoading");
}

void UIController::onCreate() {
    // A manager found by name replaces the reference set in the scene; when none is found, that
    // reference stays.
    if (GameManager* manager = GameManager::find(world())) gm = manager;
    GameManager* manager = gm.get();
    if (manager && manager->GameVideoMode) {
        // Recording mode: the controls stay live but cannot be seen.
        if (GameObject* c = controls.get()) {
            CanvasGroup* group = c->getComponent<CanvasGroup>();
            if (!group) group = &c->addComponent<CanvasGroup>();
            group->alpha = 0.f;
            // The first on-screen stick of the controls paints itself in its own colours.
            if (auto* stick = c->getComponentInChildren<TouchStick>(true)) stick->overrideColors = true;
        }
    }
}

void UIController::onStart() {
    // A level starts unpaused: holds left by the scene before (a restart from the pause panel) go.
    world().time().setHold(kPauseHold | kOutcomeHold, false);
    // Clearing the holds does not start the clock: the scale is put at 0 here, and in this class
    // ResumeGame is what sets it to 1.
    world().time().setTimeScale(0.f);
    isSteering = true;
    startRoutine("StartingShashka", StartingShashka());
    if (auto* device = world().service<Device>()) device->setCursorVisible(true);
    AdsMaster::hideAllBanner();
}

bool UIController::hasOpeningCutscene() const {
    // The cutscene sequencer lives on the level manager's object; a level without one opens with its
    // intro panel.
    GameManager* manager = gm.get();
    if (!manager) return false;
    ComponentProbe sequencer{ComponentProbe::field("hasCutscene", FieldKind::Bool)};
    // Null when no component of that object has such a field, which counts as no cutscene just
    // like a false value.
    const bool* has = sequencer.find(manager->gameObject()).value<bool>(0);
    return has && *has;
}

// Toggles the level title, then hands over to the cutscenes or to the player's camera and the
// intro panel. Both branches toggle the title twice, kTitleWait apart, and wait as long again
// before the fade panel, so the handover comes two waits after the start. Which branch runs is
// decided once, before the first wait.
Routine UIController::StartingShashka() {
    auto toggle = [](const Handle<UITween>& t) {
        if (UITween* tween = t.get()) tween->Toggle();
    };
    auto playTitleSound = [this] {
        if (UITween* title = levelTitle.get())
            if (auto* sound = title->gameObject().getComponent<AudioSource>()) sound->play();
    };
    if (hasOpeningCutscene()) {
        if (GameObject* holder = CutSceneUI_Holder.get()) holder->setActive(true);
        toggle(levelTitle);
        co_await wait::seconds(kTitleWait);
        playTitleSound();
        toggle(levelTitle);
        co_await wait::seconds(kTitleWait);
        toggle(FadePanel);
        if (GameManager* manager = gm.get()) {
            ComponentProbe sequencer{ComponentProbe::operation("StartCutScenes")};
            sequencer.find(manager->gameObject()).call(0, Argument::of(0));
        }
    } else {
        if (GameObject* holder = CutSceneUI_Holder.get()) holder->setActive(false);
        toggle(levelTitle);
        co_await wait::seconds(kTitleWait);
        toggle(levelTitle);
        playTitleSound();
        co_await wait::seconds(kTitleWait);
        toggle(FadePanel);
        if (GameManager* manager = gm.get())
            if (GameObject* cam = manager->player_Cam.get())
                if (auto* camera = cam->getComponent<Camera>()) camera->setEnabled(true);
        toggle(Tutorial_Intro_Panel);
    }
}

// Stops the level and puts the pause panel over it. ResumeGame undoes these steps one by one, so a
// step added to one belongs in the other too.
void UIController::PauseGame() {
    if (GameObject* c = controls.get()) c->setActive(false);
    world().time().setTimeScale(0.f);
    // Held until the resume, so a scene's time keeper does not set the game running under the panel.
    world().time().setHold(kPauseHold, true);
    // The character runs on a time scale of its own, so stopping the world's clock is not enough.
    setPlayerTimeScale(0.f);
    setMinimapShown(false);
    setCarCameraListener(false);
    playButtonPress();
    if (GameObject* p = PausePanel.get()) p->setActive(true);
    AdsMaster::showBigBanner();
    spdlog::error("ads and banner on pause");
}

void UIController::ResumeGame() {
    if (GameObject* c = controls.get()) c->setActive(true);
    // Lets go of the pause hold alone; kOutcomeHold is a separate one and stays as it was.
    world().time().setHold(kPauseHold, false);
    world().time().setTimeScale(1.f);
    setPlayerTimeScale(1.f);
    setMinimapShown(true);
    setCarCameraListener(true);
    playButtonPress();
    if (GameObject* p = PausePanel.get()) p->setActive(false);
    AdsMaster::hideAllBanner();
}

// Clears the HUD for the win panel. The unlock is written here, before the player picks a way out,
// so it does not depend on the button pressed next.
void UIController::LevelComplete() {
    if (GameObject* o = InGameUI.get()) o->setActive(false);
    if (GameObject* o = vehicleControls.get()) o->setActive(false);
    setMinimapShown(false);
    // Opened, not toggled: a second outcome (a later cash pickup, a lookout that keeps seeing the player)
    // must not close the panel it finds open.
    if (UITween* panel = LevelCompletePanel.get()) panel->Open();
    // Winning level 3 with 3 stored writes 4; a repeated win then finds 4 above 3 and writes
    // nothing. Without a SceneLoader the index is -1, which the stored default of 0 already
    // exceeds.
    if (auto* prefs = world().service<PreferencesStore>())
        SavedKeys::unlockAfterWin(*prefs, currentBuildIndex());
    AdsMaster::showInterstitia();
    AdsMaster::showBigBanner();
    spdlog::error("ads and banner on suuccess");
}

void UIController::LevelFailed() {
    if (GameObject* o = InGameUI.get()) o->setActive(false);
    if (GameObject* o = vehicleControls.get()) o->setActive(false);
    setMinimapShown(false);
    if (UITween* panel = LevelFailedPanel.get()) panel->Open();
    AdsMaster::showInterstitia();
    AdsMaster::showBigBanner();
    spdlog::error("ads and banner on fail");
}

void UIController::LoadNextLevel() {
    playButtonPress();
    // Neither branch loads the next level itself: index 10 leads to the main menu, and any other,
    // such as 9 or the -1 of a missing loader, to the level selection.
    if (currentBuildIndex() == SavedKeys::kLastLevel)
        startRoutine("GameFinishLoading", GameFinishLoading());
    else
        startRoutine("Loading", Loading());
    AdsMaster::hideAllBanner();
}

Routine UIController::Loading() {
    co_await leaveForMenu(true);
}

Routine UIController::GameFinishLoading() {
    co_await leaveForMenu(false);
}

// Fades, waits, then loads scene 0 with one MenuReturn flag set, which tells the menu where to
// open.
Routine UIController::leaveForMenu(bool toLevelSelection) {
    // Real time throughout: the panels that lead here stand over a stopped game.
    if (UITween* fade = FadePanel.get()) {
        // Without unscaled time the fade would stand still while the time scale is 0. Its one
        // second fits in the two-second wait below.
        fade->useUnscaledTime = true;
        fade->open.duration = 1.f;
        fade->close.duration = 1.f;
        fade->Toggle();
    }
    co_await wait::realSeconds(2.f);
    // The flags are static, so they survive the scene load; they must be set before it, since the
    // menu reads them when it starts.
    if (toLevelSelection)
        MenuReturn::isGPtoLS = true;
    else
        MenuReturn::isGPtoMM = true;
    loadScene(0);
}

// Reloads the active scene. The clock is not restored here, because onStart in the new scene drops
// the holds and sets the scale itself.
void UIController::Restart() {
    playButtonPress();
    loadScene(currentBuildIndex());
    AdsMaster::hideAllBanner();
}

void UIController::GoToMainMenu() {
    playButtonPress();
    MenuReturn::isGPtoMM = true;
    loadScene(0);
    AdsMaster::hideAllBanner();
}

void UIController::ChangeDriveInput() {
    // The two control sets get opposite states on each call: from the starting true, the first
    // press hides steerUI_Car and shows buttonUI_Car.
    isSteering = !isSteering;
    if (GameObject* s = steerUI_Car.get()) s->setActive(isSteering);
    if (GameObject* b = buttonUI_Car.get()) b->setActive(!isSteering);
}

void UIController::Btn_Bomb_Down() {
    if (GameObject* bar = progressBar.get()) bar->setActive(true);
    // Set on press and cleared in Btn_Bomb_Up, so it stands for the button being held.
    Bomb::isTriggered = true;
    // The level's one-shot: the first press also selects bare hands, as the first crate pick-up would.
    const GameManager* manager = gm.get();
    PlayerView* player = manager ? manager->playerComponent<PlayerView>() : nullptr;
    // usePressedOneShot clears what it tests, so a later press gets false and does not start the
    // routine again.
    if (player && player->usePressedOneShot()) startRoutine("BombWeaponSwitch", BombWeaponSwitch());
}

Routine UIController::BombWeaponSwitch() {
    // PWBM is resolved after this wait, not before, so a selection destroyed meanwhile is simply
    // skipped.
    co_await wait::seconds(kBombSwitchWait);
    // The weapon selection (the player's part of the HUD) folds its melee/ranged panel back.
    if (const GameObject* selection = PWBM.get()) {
        ComponentProbe panels{ComponentProbe::operation("WS_OpenClose_MeleeRanged", ArgKind::Float)};
        panels.find(*selection).call(0, Argument::of(kBombSwitchPanelTime));
    }
}

void UIController::Btn_Bomb_Up() {
    Bomb::isTriggered = false;
}

// --- helpers ---

void UIController::playButtonPress() {
    // No clip set means a silent button, and so does an object without an AudioSource.
    if (buttonPress.empty()) return;
    if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(buttonPress.path);
}

void UIController::setCarCameraListener(bool on) {
    // Searched by name on each call, so no handle has to be kept; when nothing is found, nothing
    // changes.
    GameObject* car = world().find("CarCamera");
    if (!car) return;
    if (auto* listener = car->getComponent<AudioListener>()) listener->setEnabled(on);
}

void UIController::setMinimapShown(bool on) {
    if (GameManager* manager = gm.get())
        if (GameObject* cam = manager->minimapCam.get()) cam->setActive(on);
}

void UIController::setPlayerTimeScale(float scale) {
    if (GameManager* manager = gm.get())
        if (ThirdPersonController* controller = manager->playerController()) controller->SetTimeScale(scale);
}

// Answers -1 without a loader, a value loadScene reads as no build index.
int UIController::currentBuildIndex() const {
    auto* loader = world().service<SceneLoader>();
    return loader ? loader->activeSceneIndex() : -1;
}

void UIController::loadScene(int buildIndex) {
    auto* loader = world().service<SceneLoader>();
    if (!loader) return;
    // Index 0 is valid, being the menu, so the test is for negatives. With -1 and an empty scene
    // path, nothing is loaded.
    if (buildIndex >= 0)
        loader->loadSceneAsync(buildIndex);
    else if (!loader->activeScenePath().empty())
        loader->loadSceneAsync(loader->activeScenePath());  // a scene outside the build list reloads by path
}

}  // namespace bc
