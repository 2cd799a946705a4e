/*
 * Moves the player between walking and paddling through a boarding trigger and a timed transition.
 * Walking into the trigger shows the HUD's enter button and writes this component into the door
 * buttons' "currentCar" field. The transition then fades the screen, swaps the listed objects,
 * reparents the player and calls DriveMode, which runs board() or leave(). Those two mirror each
 * other over the player, the cameras, the minimap and the raft's controls, so a change to one
 * usually needs its counterpart in the other.
 */
#include "game/vehicles/EnterRaft.h"

#include <optional>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/effects/miniCameraScript.h"
#include "game/vehicles/FollowCamera.h"
#include "game/vehicles/RaftController.h"
#include "packages/character/ThirdPersonCamera.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/UITween.h"

namespace bc {

namespace {

// Returns the reason the scene setup is unusable, or nullopt when it is fine. The controller is
// looked for on the topmost object because the transition passes that same root to DriveMode as
// the raft.
std::optional<std::string> boardsARaft(const Component& c) {
    const Collider* volume = c.gameObject().getComponent<Collider>();
    if (!volume || !volume->isTrigger) return "no trigger Collider: the player cannot walk into the boarding volume";
    const GameObject& root = c.gameObject().transform().root().gameObject();
    if (!root.getComponent<RaftController>()) return "no RaftController on the topmost object: nothing to paddle";
    return std::nullopt;
}

// Shows or hides an object: through its open/close animation when it has one.
void show(GameObject* o, bool on) {
    // `on` matters only for an object without a tween; with one, both the showing and the hiding
    // list lead to the same Toggle() call.
    if (!o) return;
    if (UITween* tween = o->getComponent<UITween>())
        tween->Toggle();
    else
        o->setActive(on);
}

// A component's object field `name` (the HUD door buttons' "currentCar"), set
// whatever type holds it; a reference to a component type is set only when `subject` is one of them.
void pointAt(GameObject* holder, std::string_view name, GameObject* at, Component* subject = nullptr) {
    // A holder without a field of that name is left untouched, so a button that lacks it is not an
    // error.
    if (!holder) return;
    ComponentProbe probe{ComponentProbe::field(name)};
    const ComponentProbe::Match m = probe.find(*holder);
    if (!m) return;
    HandleBase* ref = m.reference(0);
    const Field* field = m.field(0);
    if (!ref || !field) return;
    // An object field takes the trigger's GameObject, while a component field takes `subject`, and
    // only if its type fits the field's. A null `at` clears either kind, which is why the exit
    // path can omit `subject`.
    if (field->type->kind == FieldKind::ObjectRef)
        *ref = HandleBase(at);
    else if (!at)
        ref->reset();
    else if (subject && field->type->componentType && subject->type().isA(*field->type->componentType))
        *ref = HandleBase(subject);
}

}  // namespace

void EnterRaft::reflect(TypeRegistry& r) {
    r.add<EnterRaft>()
        .field<&EnterRaft::uicontroller>("uicontroller")
        .field<&EnterRaft::gm>("gm")
        .field<&EnterRaft::raftControllers>("raftControllers")
        .field<&EnterRaft::riderSeat>("riderSeat")
        .field<&EnterRaft::enabledObjects_Enter>("enabledObjects_Enter")
        .field<&EnterRaft::disabledObjects_Enter>("disabledObjects_Enter")
        .field<&EnterRaft::enabledObjects_Exit>("enabledObjects_Exit")
        .field<&EnterRaft::disabledObjects_Exit>("disabledObjects_Exit")
        .op<&EnterRaft::EnterExitRaft>("EnterExitRaft")
        .op<&EnterRaft::EnterExit_Car_Transition>("EnterExit_Car_Transition")
        .op<&EnterRaft::DriveMode>("DriveMode")
        .sceneCheck(boardsARaft);
}

void EnterRaft::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    // The boarded player is a child of the raft, so without the ownPart test its colliders could
    // bring the enter button up again during the ride.
    if ((!o.compareTag("Player") && !o.compareTag("PlayerCar")) || ownPart(other)) return;
    UIController* hud = uicontroller.get();
    if (!hud) return;
    if (GameObject* button = hud->EnterCarDoor_UI.get()) button->setActive(true);
    pointDoorButtons(true);
}

void EnterRaft::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player") || ownPart(other)) return;
    UIController* hud = uicontroller.get();
    if (!hud) return;
    if (GameObject* button = hud->EnterCarDoor_UI.get()) {
        button->setActive(false);
        // Only the enter button is cleared here; the exit button keeps the reference it got on
        // entry.
        pointAt(button, "currentCar", nullptr);
    }
}

bool EnterRaft::ownPart(Collider& other) {
    // Two objects belong to the same raft when they share a topmost ancestor, so this gives the
    // right answer only while the player's parent is up to date.
    return &other.gameObject().transform().root() == &transform().root();
}

// The caller must have checked that the HUD exists, since it is dereferenced here without a test.
void EnterRaft::pointDoorButtons(bool atThis) {
    UIController* hud = uicontroller.get();
    GameObject* at = atThis ? &gameObject() : nullptr;
    pointAt(hud->EnterCarDoor_UI.get(), "currentCar", at, this);
    pointAt(hud->ExitCarDoor_UI.get(), "currentCar", at, this);
}

void EnterRaft::EnterExitRaft(bool enter) {
    startRoutine("EnterExit_Car_Transition", EnterExit_Car_Transition(enter));
}

// Timeline in game time: at 0 s the minimap goes off and the fade starts, at 0.7 s everything is
// swapped and the fade is toggled back, and at 1.4 s the panel gets its 3 s duration. The swap
// sits between the two toggles so that it happens behind the fade panel.
Routine EnterRaft::EnterExit_Car_Transition(bool enter) {
    setMinimapShown(false);
    setFade(kFadeStep, true);
    co_await wait::seconds(kFadeStep);
    setMinimapShown(true);
    swapObjects(enter);
    setFade(kFadeStep, true);
    GameObject& raft = gameObject().transform().root().gameObject();
    if (GameManager* manager = gm.get())
        if (GameObject* p = manager->player.get()) {
            Transform* seat = riderSeat.get();
            // The parent changes before DriveMode runs: on leaving, the player is already detached
            // when leave() switches it on, so ownPart no longer takes it for a part of the raft.
            // With no seat set, the trigger's own transform becomes the parent.
            p->transform().setParent(enter ? (seat ? seat : &gameObject().transform()) : nullptr);
            // Zeroing the local position puts the player exactly on the seat; without a seat its
            // place is not touched.
            if (enter && seat) p->transform().setLocalPosition({0.f, 0.f, 0.f});
        }
    DriveMode(&raft, enter);
    co_await wait::seconds(kFadeStep);
    // Passing false changes only the durations for later uses of the panel and starts no fade.
    setFade(kFadeAfter, false);
}

void EnterRaft::swapObjects(bool enter) {
    for (const Handle<GameObject>& o : enter ? enabledObjects_Enter : enabledObjects_Exit)
        show(o.get(), true);
    // Hiding comes second, so an object without a tween that stands in both lists ends up hidden.
    for (const Handle<GameObject>& o : enter ? disabledObjects_Enter : disabledObjects_Exit)
        show(o.get(), false);
}

void EnterRaft::setFade(float duration, bool toggle) {
    UIController* hud = uicontroller.get();
    UITween* fade = hud ? hud->FadePanel.get() : nullptr;
    if (!fade) return;
    // Both directions get the duration because Toggle() may run either one.
    fade->open.duration = duration;
    fade->close.duration = duration;
    if (toggle) fade->Toggle();
}

void EnterRaft::setMinimapShown(bool on) {
    if (GameManager* manager = gm.get())
        if (GameObject* cam = manager->minimapCam.get()) cam->setActive(on);
}

// Entering needs a raft and does nothing on a null `car`; leaving ignores the argument altogether.
void EnterRaft::DriveMode(GameObject* car, bool enter) {
    GameManager* manager = gm.get();
    if (!manager) return;
    if (enter && car)
        board(*manager, *car);
    else if (!enter)
        leave(*manager);
}

void EnterRaft::board(GameManager& manager, GameObject& raft) {
    if (GameObject* p = manager.player.get()) p->setActive(false);
    // Only the camera scripts are switched, not their objects. Here and in leave(), the outgoing
    // script goes off before the incoming one comes on.
    if (GameObject* cam = manager.player_Cam.get())
        if (auto* orbit = cam->getComponent<ThirdPersonCamera>()) orbit->setEnabled(false);
    Transform* follow = raft.transform().find("CameraFollowTransform");
    GameObject* point = follow ? &follow->gameObject() : nullptr;
    if (GameObject* cam = manager.car_Cam.get())
        if (auto* chase = cam->getComponent<FollowCamera>()) {
            // Without a "CameraFollowTransform" child the target is null, and the chase camera
            // then stays where it is. With one, retargeting makes its next update jump into place
            // instead of gliding over from the previous spot.
            chase->SetTarget(point);
            chase->setEnabled(true);
        }
    if (GameObject* minimap = manager.minimapCam.get()) {
        miniCameraScript::follow(minimap, &raft);
        // The parent is set first because the position and angles that follow are local to it: the
        // minimap camera sits at the raft's origin, turned 90 degrees about x.
        minimap->transform().setParent(&raft.transform(), false);
        minimap->transform().setLocalPosition({0.f, 0.f, 0.f});
        minimap->transform().setLocalEulerAngles({90.f, 0.f, 0.f});
    }
    for (const Handle<GameObject>& o : raftControllers)
        if (GameObject* c = o.get()) c->setActive(true);
}

// Reverses board(): the player comes back on, the minimap camera moves under the player's camera,
// and the raft's controls and chase script go off.
void EnterRaft::leave(GameManager& manager) {
    GameObject* p = manager.player.get();
    if (p) p->setActive(true);
    if (GameObject* minimap = manager.minimapCam.get()) {
        if (GameObject* cam = manager.player_Cam.get()) minimap->transform().setParent(&cam->transform(), false);
        minimap->transform().setLocalPosition({0.f, 0.f, 15.f});
        minimap->transform().setLocalEulerAngles({34.f, 0.f, 0.f});
        miniCameraScript::follow(minimap, p);
    }
    for (const Handle<GameObject>& o : raftControllers)
        if (GameObject* c = o.get()) c->setActive(false);
    if (GameObject* cam = manager.car_Cam.get())
        if (auto* chase = cam->getComponent<FollowCamera>()) chase->setEnabled(false);
    if (GameObject* cam = manager.player_Cam.get())
        if (auto* orbit = cam->getComponent<ThirdPersonCamera>()) orbit->setEnabled(true);
}

}  // namespace bc
