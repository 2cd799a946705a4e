/*
 * Runs the change between walking and driving at a car's door trigger. Entering the trigger points
 * the shared HUD buttons at this car and sets them by its lock and availability. A press comes
 * back through EnterExitCar, which starts a routine that fades the screen, swaps objects, cameras
 * and controls, and fades back. The links to the manager and HUD are looked up lazily and shared
 * by these steps, so each entry point refreshes them before relying on them.
 */
#include "game/vehicles/EnterCar.h"

#include <spdlog/spdlog.h>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/effects/miniCameraScript.h"
#include "game/vehicles/CarButtons.h"
#include "packages/vehicle/CarCamera.h"
#include "packages/vehicle/CarController.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/World.h"
#include "platform/ui/UITween.h"

namespace bc {

void EnterCar::reflect(TypeRegistry& r) {
    r.add<EnterCar>()
        .field<&EnterCar::PlayerVehicles_Holder>("PlayerVehicles_Holder")
        .field<&EnterCar::PlayerVehicleRoot>("PlayerVehicleRoot")
        .expected()
        .field<&EnterCar::uicontroller>("uicontroller")
        .field<&EnterCar::gm>("gm")
        .field<&EnterCar::Enter_car>("Enter_car")
        .field<&EnterCar::Exit_car>("Exit_car")
        .field<&EnterCar::isLocked>("isLocked")
        .field<&EnterCar::isAvailable>("isAvailable")
        .field<&EnterCar::carControllers>("carControllers")
        .field<&EnterCar::enabledObjects_Enter>("enabledObjects_Enter")
        .field<&EnterCar::disabledObjects_Enter>("disabledObjects_Enter")
        .field<&EnterCar::enabledObjects_Exit>("enabledObjects_Exit")
        .field<&EnterCar::disabledObjects_Exit>("disabledObjects_Exit")
        .field<&EnterCar::UpdateSummaryPoint>("UpdateSummaryPoint")
        .field<&EnterCar::SummaryPoint>("SummaryPoint")
        .field<&EnterCar::UpdateSummaryPoint_Exit>("UpdateSummaryPoint_Exit")
        .field<&EnterCar::SummaryPoint_Exit>("SummaryPoint_Exit")
        .op<&EnterCar::SetVehicleAvailability>("SetVehicleAvailability")
        .op<&EnterCar::EnterExitCar>("EnterExitCar")
        .op<&EnterCar::EnterExit_Car_Transition>("EnterExit_Car_Transition");
}

void EnterCar::onStart() {
    findLinks();
}

// Links that are already set are kept; only empty ones are searched for. It is called again at
// later steps, so a manager or HUD that was not there at start can still be picked up.
void EnterCar::findLinks() {
    if (!gm) gm = Handle<GameManager>(GameManager::find(world()));
    if (!uicontroller)
        if (GameObject* hud = world().find("UIController"))
            uicontroller = Handle<UIController>(hud->getComponent<UIController>());
}

// A button assigned to this car takes precedence over the HUD's common one; null when neither
// exists.
GameObject* EnterCar::enterButton() const {
    if (GameObject* b = Enter_car.get()) return b;
    const UIController* hud = uicontroller.get();
    return hud ? hud->EnterCarDoor_UI.get() : nullptr;
}

GameObject* EnterCar::exitButton() const {
    if (GameObject* b = Exit_car.get()) return b;
    const UIController* hud = uicontroller.get();
    return hud ? hud->ExitCarDoor_UI.get() : nullptr;
}

// A missing vehicle root or controller also counts as not drivable.
bool EnterCar::drivable() const {
    const GameObject* car = PlayerVehicleRoot.get();
    const CarController* controller = car ? car->getComponent<CarController>() : nullptr;
    return controller && controller->drivable();
}

void EnterCar::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    if (!o.compareTag("Player") && !o.compareTag("PlayerCar")) return;
    findLinks();
    const UIController* hud = uicontroller.get();
    if (!hud) return;
    GameObject* enter = hud->EnterCarDoor_UI.get();
    GameObject* pick = hud->LockPick_UI.get();
    // The HUD buttons are shared between cars, so the trigger entered last claims them by setting
    // itself as their target.
    CarButtons::pointAt(enter, &gameObject());
    CarButtons::pointAt(pick, &gameObject());
    CarButtons::show(enter, true);
    // A locked car still shows the enter button, but greyed, next to a live lock pick button.
    // Picking the lock then hides the pick button and enables this one.
    if (isLocked) {
        CarButtons::show(pick, true);
        CarButtons::setPressable(enter, false);
        CarButtons::setPressable(pick, true);
    } else {
        // A car the package cannot drive (no wheels, no body) is never offered.
        CarButtons::setPressable(enter, isAvailable && drivable());
        CarButtons::setPressable(pick, false);
        CarButtons::show(pick, false);
    }
}

void EnterCar::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) hideDoorButtons();
}

// The target is cleared along with the visibility, so a hidden button no longer refers to this
// car.
void EnterCar::hideDoorButtons() {
    const UIController* hud = uicontroller.get();
    if (!hud) return;
    for (GameObject* b : {hud->EnterCarDoor_UI.get(), hud->LockPick_UI.get()}) {
        CarButtons::show(b, false);
        CarButtons::pointAt(b, nullptr);
    }
}

void EnterCar::EnterExitCar(bool enter) {
    if (inTransition()) {
        // The button that was pressed greyed itself out; it takes a press again once the swap is over.
        spdlog::debug("{}: a car transition is running; the door press is ignored", gameObject().name());
        // Undoes the greying done by the press itself, since this ignored press starts no
        // transition of its own to do so.
        CarButtons::setPressable(enter ? enterButton() : exitButton(), true);
        return;
    }
    if (!drivable()) {
        spdlog::debug("{}: the car cannot be driven (no wheels or body)", gameObject().name());
        return;
    }
    // The routine spans several frames, so this call returns before the swap has taken place.
    startRoutine("EnterExit_Car_Transition", Argument::of(enter));
}

// Sets the speed in both directions and starts the fade only when `toggle` is true; with false it
// just leaves the panel a new duration for its later uses.
void EnterCar::setFade(float duration, bool toggle) {
    const UIController* hud = uicontroller.get();
    if (UITween* fade = hud ? hud->FadePanel.get() : nullptr) {
        fade->open.duration = duration;
        fade->close.duration = duration;
        if (toggle) fade->Toggle();
    }
}

void EnterCar::setDoorButtonsPressable() {
    CarButtons::setPressable(enterButton(), true);
    CarButtons::setPressable(exitButton(), true);
}

// Objects with a UITween are toggled whichever list they are in, so their state beforehand decides
// whether they open or close. Objects without one are set outright. The summary text is sent while
// going through `on`, so it needs at least one live object there.
void EnterCar::applyLists(const std::vector<Handle<GameObject>>& on,
                          const std::vector<Handle<GameObject>>& off, bool summary, const std::string& text) {
    for (const Handle<GameObject>& h : on) {
        GameObject* o = h.get();
        if (!o) continue;
        if (UITween* t = o->getComponent<UITween>())
            t->Toggle();
        else
            o->setActive(true);
        if (summary)
            if (GameManager* manager = gm.get()) manager->SummaryPointUpdate(text);
    }
    for (const Handle<GameObject>& h : off) {
        GameObject* o = h.get();
        if (!o) continue;
        if (UITween* t = o->getComponent<UITween>())
            t->Toggle();
        else
            o->setActive(false);
    }
}

// The sequence is: reparent the car, toggle the fade, wait, swap everything, toggle the fade back,
// wait, then set the fade's later duration. The two toggles must stay paired, or the panel would
// be left in the opposite state. Without a manager or HUD the waits still run and the steps that
// need them are skipped.
Routine EnterCar::EnterExit_Car_Transition(bool enter) {
    findLinks();
    GameManager* manager = gm.get();
    GameObject* minimap = manager ? manager->minimapCam.get() : nullptr;
    GameObject* root = PlayerVehicleRoot.get();
    // Driving takes the car out of its holder to the top of the scene, and leaving puts it back
    // under the holder. Without a holder it stays where it is in the hierarchy.
    if (root) {
        if (enter)
            root->transform().setParent(nullptr, true);
        else if (GameObject* holder = PlayerVehicles_Holder.get())
            root->transform().setParent(&holder->transform(), true);
    }
    if (minimap) minimap->setActive(false);
    setFade(kFadeStep, true);
    co_await wait::seconds(kFadeStep);

    // Objects may be destroyed during the wait, so the minimap, and the vehicle root further down,
    // are read from their handles again instead of reusing the earlier pointers.
    if ((minimap = manager ? manager->minimapCam.get() : nullptr)) minimap->setActive(true);
    GameObject* player = manager ? manager->player.get() : nullptr;
    if (enter) {
        applyLists(enabledObjects_Enter, disabledObjects_Enter, UpdateSummaryPoint, SummaryPoint);
        setFade(kFadeStep, true);
        // The player is attached to this trigger before DriveMode deactivates it, so it is carried
        // along and comes out at the car's new place.
        if (player) player->transform().setParent(&transform(), true);
        if ((root = PlayerVehicleRoot.get())) DriveMode(root, true);
        hideDoorButtons();
        // The pressed button greyed itself out; this readies both for their next use, even though
        // the enter button has just been hidden.
        setDoorButtonsPressable();
    } else {
        applyLists(enabledObjects_Exit, disabledObjects_Exit, UpdateSummaryPoint_Exit, SummaryPoint_Exit);
        setFade(kFadeStep, true);
        setDoorButtonsPressable();
        // Detached before DriveMode reactivates the player, so that it is already independent of
        // the car when it starts to act again.
        if (player) player->transform().setParent(nullptr, true);
        if ((root = PlayerVehicleRoot.get())) DriveMode(root, false);
    }
    co_await wait::seconds(kFadeStep);
    // No toggle here: the fade back has had its time, and only the duration changes.
    setFade(kFadeAfterward, false);
}

// The pose is set after the parent because it is relative to it; a null parent puts the minimap
// camera at the top of the scene.
void EnterCar::placeMinimap(GameObject* parent, const glm::vec3& localPosition, const glm::vec3& localAngles,
                            GameObject* target) {
    GameManager* manager = gm.get();
    GameObject* minimap = manager ? manager->minimapCam.get() : nullptr;
    if (!minimap) return;
    miniCameraScript::follow(minimap, target);
    minimap->transform().setParent(parent ? &parent->transform() : nullptr, false);
    minimap->transform().setLocalPosition(localPosition);
    minimap->transform().setLocalEulerAngles(localAngles);
}

// Only the camera and listener components are switched, so the camera object stays active, and
// with it whatever is attached, such as the minimap camera while on foot.
void EnterCar::setPlayerCamera(bool on) {
    const GameManager* manager = gm.get();
    GameObject* cam = manager ? manager->player_Cam.get() : nullptr;
    if (!cam) return;
    if (Camera* c = cam->getComponent<Camera>()) c->setEnabled(on);
    if (AudioListener* l = cam->getComponent<AudioListener>()) l->setEnabled(on);
}

// Only components on the car's root object are visited; those on its children are not touched
// here.
void EnterCar::setCarRootComponents(GameObject& car, bool on) {
    // The car's own behaviours (the vehicle package's controller, input, sounds and the like); its body and
    // colliders stay in the simulation, the body made kinematic while parked.
    for (const auto& c : car.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || dynamic_cast<Rigidbody*>(b) || dynamic_cast<Collider*>(b)) continue;
        b->setEnabled(on);
    }
}

// Applies one mode in full, so calling it with `enter` true and then false reverses the switches.
// In both directions the camera being left is turned off before the other is turned on. Missing
// pieces are skipped one by one, so a scene without a car camera, for example, still gets the
// remaining changes.
void EnterCar::DriveMode(GameObject* car, bool enter) {
    if (!car) return;
    findLinks();
    GameManager* manager = gm.get();
    UIController* hud = uicontroller.get();
    GameObject* player = manager ? manager->player.get() : nullptr;
    GameObject* carCam = manager ? manager->car_Cam.get() : nullptr;
    GameObject* root = car;
    auto show = [](const Handle<GameObject>& h, bool on) {
        if (GameObject* o = h.get()) o->setActive(on);
    };
    Rigidbody* body = root ? root->getComponent<Rigidbody>() : nullptr;
    if (enter) {
        if (player) player->setActive(false);
        setPlayerCamera(false);
        // The target is given before the camera object is activated, so the camera does not start
        // without a car to follow.
        if (CarCamera* cc = carCam ? carCam->getComponent<CarCamera>() : nullptr) cc->SetTarget(root);
        placeMinimap(car, glm::vec3(0.f), glm::vec3(90.f, 0.f, 0.f), car);
        if (carCam) carCam->setActive(true);
        if (hud) {
            show(hud->InGameUI, false);
            show(hud->vehicleControls, true);
        }
        for (const Handle<GameObject>& c : carControllers)
            show(c, true);
        // The body is released to physics before the car's behaviours are enabled, so the
        // controller begins with a body that can respond to it.
        if (body) body->isKinematic = false;
        if (root) setCarRootComponents(*root, true);
    } else {
        if (player) player->setActive(true);
        // On foot the minimap camera hangs from the player's camera object at a fixed offset but
        // follows the player; while driving, the car serves as both parent and target.
        placeMinimap(manager ? manager->player_Cam.get() : nullptr, glm::vec3(0.f, 0.f, 15.f),
                     glm::vec3(34.f, 0.f, 0.f), player);
        if (carCam) carCam->setActive(false);
        if (hud) {
            show(hud->InGameUI, true);
            show(hud->vehicleControls, false);
        }
        for (const Handle<GameObject>& c : carControllers)
            show(c, false);
        // Made kinematic, the parked car is no longer moved by forces or collisions.
        if (body) body->isKinematic = true;
        if (root) setCarRootComponents(*root, false);
        setPlayerCamera(true);
    }
}

}  // namespace bc
