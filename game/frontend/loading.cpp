/*
 * Runs the start of scene 0 as one timed routine. Two static flags of MainMenuController tell it
 * whether the player comes back from a level, which takes the short path, or arrives for the first
 * time, which takes the long one ending in handOver. Both paths end with the menu object active
 * and this object off.
 */
#include "game/frontend/loading.h"

#include "game/frontend/MainMenuController.h"
#include "platform/animation/Animator.h"
#include "platform/device/Device.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UITween.h"

namespace bc {

void loading::reflect(TypeRegistry& r) {
    r.add<loading>()
        .field<&loading::Mainmenu>("Mainmenu")
        .field<&loading::fadePanel>("fadePanel")
        .field<&loading::disclaimer>("disclaimer")
        .field<&loading::MMC>("MMC")
        .op<&loading::st>("st");
}

void loading::onCreate() {
    // The routine waits in game time, so a time scale of 0 left by a frozen level would keep it
    // from ever getting past its first wait.
    world().time().setTimeScale(1.f);
    if (Device* device = world().service<Device>()) device->setResolution(kWidth, kHeight, true);
    startRoutine("st", st());
}

Routine loading::st() {
    const bool toMenu = MainMenuController::isGPtoMM;
    const bool toSelection = MainMenuController::isGPtoLS;
    if (toMenu && toSelection) co_return;
    MainMenuController* menu = MMC.get();
    if (toMenu || toSelection) {
        if (GameObject* d = disclaimer.get()) d->setActive(false);
        if (GameObject* panel = menu ? menu->loading.get() : nullptr) panel->setActive(true);
        co_await wait::seconds(2.f);
        toggleFade();
        if (GameObject* m = Mainmenu.get()) m->setActive(true);
        gameObject().setActive(false);
        co_return;
    }
    // The waits add up to 5 + 1 + 4 + 2 = 12 s. The fade is toggled four times, in two pairs, so a
    // change here should keep the number even.
    toggleFade();
    co_await wait::seconds(5.f);
    toggleFade();
    co_await wait::seconds(1.f);
    toggleFade();
    if (GameObject* d = disclaimer.get()) d->setActive(false);
    co_await wait::seconds(4.f);
    toggleFade();
    co_await wait::seconds(2.f);
    handOver();
}

// Each handle is looked up again here, after the waits, and a missing one skips just its own step.
void loading::handOver() {
    MainMenuController* menu = MMC.get();
    if (GameObject* panel = menu ? menu->MMPanel.get() : nullptr) panel->setActive(true);
    GameObject* menuObject = Mainmenu.get();
    // The camera's animator is reached through the controller on the menu object, not through
    // `MMC`.
    if (auto* found = menuObject ? menuObject->getComponent<MainMenuController>() : nullptr)
        if (GameObject* cam = found->MainCamera.get())
            if (auto* animator = cam->getComponent<Animator>()) animator->setEnabled(true);
    if (menuObject) menuObject->setActive(true);
    gameObject().setActive(false);
    if (menu) menu->CallAdCouroutine(MainMenuController::ConsoliAdCalls::MainMenu, 1.f);
}

void loading::toggleFade() {
    if (UITween* fade = fadePanel.get()) fade->Toggle();
}

}  // namespace bc
