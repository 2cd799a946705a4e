/*
 * Runs the menu scene as timed routines that fade, swap panels and start level loads. On creation
 * it applies the saved progress and quality, then picks an arrival from the two return flags.
 * Button handlers start a routine, which waits out a fade before it swaps the panels. A level
 * press ends by setting load_, which onUpdate polls to fill the bar or, on failure, to go back to
 * the level selection. The fade panel is shared by all these routines and can only be flipped, so
 * the number and order of its toggles matter.
 */
#include "game/frontend/MainMenuController.h"

#include <spdlog/spdlog.h>

#include "game/ads/AdsMaster.h"
#include "game/core/MenuReturn.h"
#include "game/core/SavedKeys.h"
#include "game/core/StoredSettings.h"
#include "game/frontend/PlayUIAnim.h"
#include "game/frontend/SC_Manager.h"
#include "game/frontend/hintLoading.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"

namespace bc {

// References bound to MenuReturn's own variables: clearing a flag here clears it there, and the
// values outlive this controller.
bool& MainMenuController::isGPtoMM = MenuReturn::isGPtoMM;
bool& MainMenuController::isGPtoLS = MenuReturn::isGPtoLS;
int& MainMenuController::currentLevel = MenuReturn::currentLevel;

void MainMenuController::reflect(TypeRegistry& r) {
    r.add<MainMenuController>()
        .field<&MainMenuController::LevelsUnlocked>("LevelsUnlocked")
        .field<&MainMenuController::Button_Sound>("Button_Sound")
        .field<&MainMenuController::MMItems>("MMItems")
        .field<&MainMenuController::MMPanel>("MMPanel")
        .field<&MainMenuController::LSItems>("LSItems")
        .field<&MainMenuController::LSPanel>("LSPanel")
        .field<&MainMenuController::FadePanel>("FadePanel")
        .field<&MainMenuController::allLevels>("allLevels")
        .field<&MainMenuController::loading>("loading")
        .field<&MainMenuController::SplashPanel>("SplashPanel")
        .field<&MainMenuController::MainCamera>("MainCamera")
        .field<&MainMenuController::SettingsPanel>("SettingsPanel")
        .field<&MainMenuController::lowQ>("lowQ")
        .field<&MainMenuController::highQ>("highQ")
        .field<&MainMenuController::graphicsQuality>("graphicsQuality")
        .field<&MainMenuController::BOatanim>("BOatanim")
        .field<&MainMenuController::progressFill>("progressFill")
        .field<&MainMenuController::messageText>("messageText")
        .field<&MainMenuController::quitButton>("quitButton")
        .op<&MainMenuController::PlayButton>("PlayButton")
        .op<&MainMenuController::BackToMM>("BackToMM")
        .op<&MainMenuController::LoadLevel>("LoadLevel")
        .op<&MainMenuController::Settings>("Settings")
        .op<&MainMenuController::LowQ>("LowQ")
        .op<&MainMenuController::HighQ>("HighQ")
        .op<&MainMenuController::More>("More")
        .op<&MainMenuController::Rate>("Rate")
        .op<&MainMenuController::Quorvex>("Quorvex")
        .op<&MainMenuController::PrivacyPolicy>("PrivacyPolicy")
        .op<&MainMenuController::Quit>("Quit")
        .op<&MainMenuController::Direct_MM>("Direct_MM")
        .op<&MainMenuController::Direct_LS>("Direct_LS")
        .op<&MainMenuController::MMToLS>("MMToLS")
        .op<&MainMenuController::LSToMM>("LSToMM")
        .op<&MainMenuController::LoadingLevel>("LoadingLevel")
        .op<&MainMenuController::adsdelay>("adsdelay")
        .op<&MainMenuController::direct_mm>("direct_mm")
        .op<&MainMenuController::direct_ls>("direct_ls");
}

void MainMenuController::onCreate() {
    CallAdCouroutine(ConsoliAdCalls::Banner, kHookWait);
    // Back to normal speed before a routine or tween starts, so that a scale left by whatever ran
    // before does not carry over into the menu.
    world().time().setTimeScale(1.f);
    const PreferencesStore* prefs = world().service<PreferencesStore>();
    // With no store, or nothing saved yet, the count is 1 and just the first level is opened.
    LevelsUnlocked = prefs ? prefs->getInt(SavedKeys::kLevelsUnlocked, 1) : 1;
    graphicsQuality = prefs ? prefs->getInt(SavedKeys::kGraphics, 1) : 1;
    // Going through the button handlers sets the quality and both buttons as a press would; it
    // also writes the same value back to the store.
    if (graphicsQuality == 0)
        LowQ();
    else if (graphicsQuality == 1)
        HighQ();
    else
        spdlog::warn("menu: stored \"Graphics\" is {}, expected 0 or 1; the quality buttons stay as they are",
                     graphicsQuality);
    unlockLevels();
    // The button is hidden too when there is no Device to ask.
    if (GameObject* quit = quitButton.get()) {
        const Device* device = world().service<Device>();
        quit->setActive(device && device->platformKind() == Platform::Desktop);
    }
    if (isGPtoLS)
        spdlog::info("menu: back from level {}, to the level selection", currentLevel);
    else if (isGPtoMM)
        spdlog::info("menu: back from level {}, to the main menu", currentLevel);
    else
        spdlog::info("menu: first arrival");
    // A first arrival has no timed routine: the fade is toggled once and the items start in the
    // same frame.
    if (!isGPtoMM && !isGPtoLS) {
        toggle(FadePanel);
        playItems();
    } else if (isGPtoMM && !isGPtoLS) {
        startRoutine("direct_mm", direct_mm());
    } else if (isGPtoLS && !isGPtoMM) {
        startRoutine("direct_ls", direct_ls());
    }
    AdsMaster::showBanner();
}

void MainMenuController::onUpdate() {
    // Null until LoadingLevel gets an operation, and again after a failed load, so there is
    // nothing to poll outside a load.
    const SceneLoadOperation* op = load_.get();
    if (!op) return;
    if (Image* fill = progressFill.get()) fill->setFillAmount(op->progress());
    // Has to stay the last use of `op`: the call resets load_, which may free the operation `op`
    // points to.
    if (op->failed()) backFromFailedLoad();
}

// --- buttons ---

void MainMenuController::PlayButton() {
    playClick();
    startRoutine("MMToLS", MMToLS());
}

void MainMenuController::BackToMM() {
    // The click comes first and the routine is not awaited, so the sound does not wait for the
    // fade.
    playClick();
    startRoutine("LSToMM", LSToMM());
    CallAdCouroutine(ConsoliAdCalls::MainMenu, kHookWait);
}

// Keeps the number in currentLevel, which the failure message reads later, and starts two routines
// side by side. adsdelay asks for its ad after 1 second; LoadingLevel starts the load after two
// waits of kFade, at about 2 seconds, so the request comes first.
void MainMenuController::LoadLevel(int levelno) {
    currentLevel = levelno;
    startRoutine("LoadingLevel", LoadingLevel(levelno));
    startRoutine("adsdelay", adsdelay());
}

void MainMenuController::Settings() {
    toggle(SettingsPanel);
}

void MainMenuController::LowQ() {
    applyQuality(0);
}

void MainMenuController::HighQ() {
    applyQuality(1);
}

void MainMenuController::More() {
    playClick();
    openPage("developer");
}

void MainMenuController::Rate() {
    playClick();
    openPage("store");
}

void MainMenuController::Quorvex() {
    playClick();
}

void MainMenuController::PrivacyPolicy() {
    playClick();
    openPage("privacy");
}

void MainMenuController::Quit() {
    playClick();
    if (Device* device = world().service<Device>()) device->quit();
}

void MainMenuController::Direct_MM() {
    startRoutine("direct_mm", direct_mm());
}

void MainMenuController::Direct_LS() {
    startRoutine("direct_ls", direct_ls());
}

// --- screen changes ---

Routine MainMenuController::MMToLS() {
    // The items' tweens are toggles, so this call reverses the one that brought them in.
    playItems();
    // The four toggles here make two pairs, so the fade panel ends in the state it began in. One
    // more or one less would leave it inverted for the next screen change.
    toggle(FadePanel);
    co_await wait::seconds(kFade);
    toggle(FadePanel);
    setActive(loading, true);
    setActive(MMPanel, false);
    // The hook runs beside this routine and does not lengthen it: the whole change takes about 1 +
    // 1.5 + 1 = 3.5 seconds.
    CallAdCouroutine(ConsoliAdCalls::Loading1, kHookWait);
    co_await wait::seconds(1.5f);
    toggle(FadePanel);
    co_await wait::seconds(kFade);
    // The new panel goes on before the loading panel goes off, so there is no moment with neither.
    setActive(LSPanel, true);
    setActive(loading, false);
    toggle(FadePanel);
}

Routine MainMenuController::LSToMM() {
    toggle(FadePanel);
    co_await wait::seconds(kFade);
    setActive(LSPanel, false);
    // The camera object is off while its animator is enabled and given the BOatanim state, then on
    // again, with no wait between. If BOatanim names the state that CameraDrift holds in
    // swoopState, this sets off its downward sweep.
    setActive(MainCamera, false);
    enableCameraAnimator();
    if (GameObject* cam = MainCamera.get())
        if (auto* animator = cam->getComponent<Animator>(); animator && !BOatanim.empty())
            animator->play(BOatanim);
    setActive(MainCamera, true);
    setActive(MMPanel, true);
    playItems();
    toggle(FadePanel);
}

Routine MainMenuController::LoadingLevel(int levelno) {
    toggle(FadePanel);
    co_await wait::seconds(kFade);
    toggle(FadePanel);
    setActive(LSPanel, false);
    setActive(MMPanel, false);
    setActive(loading, true);
    // An earlier load that failed can leave the bar partly filled.
    if (Image* fill = progressFill.get()) fill->setFillAmount(0.f);
    // The hints are optional: if the panel, its "hints" child or the component is missing, the
    // load goes on without them.
    if (GameObject* panel = loading.get())
        if (Transform* hints = panel->transform().find("hints"))
            if (auto* rotator = hints->gameObject().getComponent<hintLoading>())
                rotator->startRoutine("ShowHints");
    CallAdCouroutine(ConsoliAdCalls::Loading2, kHookWait);
    co_await wait::seconds(kFade);
    // The level number is used directly as the scene number, so level 3 loads scene 3. Setting
    // load_ is what makes onUpdate begin to poll.
    if (auto* loader = world().service<SceneLoader>()) load_ = loader->loadSceneAsync(levelno);
}

Routine MainMenuController::adsdelay() {
    co_await wait::seconds(1.f);
    AdsMaster::showInterstitia();
}

Routine MainMenuController::direct_mm() {
    CallAdCouroutine(ConsoliAdCalls::MainMenu, kHookWait);
    // The menu panel comes on after 5 + 2 = 7 seconds, the fade being toggled at the fifth.
    co_await wait::seconds(5.f);
    toggle(FadePanel);
    co_await wait::seconds(2.f);
    setActive(loading, false);
    enableCameraAnimator();
    setActive(MMPanel, true);
    toggle(FadePanel);
    playItems();
    // The flag outlives the scene, so if it stayed set, the next arrival would be taken for
    // another return from a level.
    isGPtoMM = false;
}

Routine MainMenuController::direct_ls() {
    CallAdCouroutine(ConsoliAdCalls::Loading1, 1.f);
    // The level selection comes on after 10 + 2 = 12 seconds, longer than the main menu's 7.
    co_await wait::seconds(10.f);
    toggle(FadePanel);
    co_await wait::seconds(2.f);
    setActive(loading, false);
    setActive(LSPanel, true);
    toggle(FadePanel);
    // Asked here and not in MMToLS, so the count behind the rate-us panel goes up on returns from
    // a level, not on visits from the main menu.
    if (SC_Manager* manager = SC_Manager::SC_Instance.get()) manager->RateUsPanelEvent();
    isGPtoLS = false;
}

// --- the hooks: places in the flow kept for ads; they wait and request nothing ---

void MainMenuController::CallAdCouroutine(ConsoliAdCalls AdCall, float WaitTime) {
    // Each hook is started, not awaited, so the caller goes on at once and WaitTime delays nothing
    // but the hook itself.
    switch (AdCall) {
        case ConsoliAdCalls::MainMenu:
            startRoutine("Consoli_MainMenu", Consoli_MainMenu(WaitTime));
            break;
        case ConsoliAdCalls::Loading1:
            startRoutine("Consoli_Loading1", Consoli_Loading1(WaitTime));
            break;
        case ConsoliAdCalls::Loading2:
            startRoutine("Consoli_Loading2", Consoli_Loading2(WaitTime));
            break;
        case ConsoliAdCalls::Banner:
            startRoutine("Consoli_Banner", Consoli_Banner(WaitTime));
            break;
    }
}

Routine MainMenuController::Consoli_MainMenu(float WT) {
    co_await hook(WT);
}

Routine MainMenuController::Consoli_Loading1(float WT) {
    co_await hook(WT);
}

Routine MainMenuController::Consoli_Loading2(float WT) {
    co_await hook(WT);
}

Routine MainMenuController::Consoli_Banner(float WT) {
    co_await hook(WT);
}

// The one wait shared by the four hook routines; static, as it needs nothing from the menu.
Routine MainMenuController::hook(float WT) {
    co_await wait::seconds(WT);
}

// --- helpers ---

void MainMenuController::playItems() {
    // Each item is invoked by method name with its own delay, so delays of 0, 0.2 and 0.4 bring
    // the items in one after another. Empty handles and objects without a PlayUIAnim are passed
    // over.
    for (const Handle<GameObject>& item : MMItems) {
        GameObject* o = item.get();
        if (auto* anim = o ? o->getComponent<PlayUIAnim>() : nullptr) anim->invoke("PlayAnim", anim->delay);
    }
}

// Takes no wanted state, unlike setActive: the caller has to know which way the panel will go.
void MainMenuController::toggle(const Handle<UITween>& panel) {
    if (UITween* tween = panel.get()) tween->Toggle();
}

void MainMenuController::setActive(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

void MainMenuController::playClick() {
    if (Button_Sound.empty()) return;
    if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(Button_Sound.path);
}

// Hands on a short page name such as "store", not a full address.
void MainMenuController::openPage(const char* name) {
    if (Device* device = world().service<Device>()) device->openAddress(name);
}

// Opens the buttons by position: index i stands for level i + 1. With LevelsUnlocked at 3, indexes
// 0 to 2 become pressable, which are levels 1 to 3. Later buttons are not switched off here; they
// keep the state the scene gave them.
void MainMenuController::unlockLevels() {
    for (std::size_t i = 0; i < allLevels.size(); ++i) {
        GameObject* level = allLevels[i].get();
        if (!level) continue;
        auto* button = level->getComponent<Button>();
        if (button && static_cast<int>(i) < LevelsUnlocked) button->SetInteractable(true);
        // The padlock over a level button shows while the button cannot be pressed.
        if (Transform* lock = level->transform().find("Lock"))
            lock->gameObject().setActive(button && !button->interactable);
    }
}

// Saves the choice, applies it and leaves just the other choice pressable: quality 0 turns the low
// button off and the high one on, and 1 does the reverse.
void MainMenuController::applyQuality(int quality) {
    if (PreferencesStore* prefs = world().service<PreferencesStore>())
        prefs->setInt(SavedKeys::kGraphics, quality);
    StoredSettings::applyQuality(world(), quality);
    if (Button* low = lowQ.get()) low->SetInteractable(quality != 0);
    if (Button* high = highQ.get()) high->SetInteractable(quality == 0);
}

// Used on the ways into the main menu that follow a level or the level selection. A CameraDrift on
// the same object adds its sweep only while this animator is enabled.
void MainMenuController::enableCameraAnimator() {
    if (GameObject* cam = MainCamera.get())
        if (auto* animator = cam->getComponent<Animator>()) animator->setEnabled(true);
}

void MainMenuController::backFromFailedLoad() {
    // The error is read before the reset below drops the operation, and the list is checked first
    // because front() on an empty one is undefined.
    spdlog::error("menu: level {} did not load: {}", currentLevel,
                  load_->errors().empty() ? std::string("unknown error") : load_->errors().front().text());
    // Without this, onUpdate would find the same failed operation and come back here every frame.
    load_.reset();
    setActive(loading, false);
    setActive(LSPanel, true);
    if (Text* text = messageText.get()) {
        text->SetText("Level " + std::to_string(currentLevel) + " could not be loaded.");
        text->gameObject().setActive(true);
    }
}

}  // namespace bc
