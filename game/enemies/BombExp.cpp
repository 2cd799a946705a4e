/*
 * Plays an explosion cutscene as a routine whose waits space out the fades, the change of camera,
 * the blast and the ending. Its objects are reached through handles looked up at each use, so a
 * missing one skips its own step and the rest goes on. The player, the player's camera and the HUD
 * all come through the game manager.
 */
#include "game/enemies/BombExp.h"

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/effects/CameraShaker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/UITween.h"

namespace bc {

void BombExp::reflect(TypeRegistry& r) {
    r.add<BombExp>()
        .field<&BombExp::gm>("gm")
        .field<&BombExp::Firepart>("Firepart")
        .field<&BombExp::Explosion_part>("Explosion_part")
        .field<&BombExp::Camera_CutScn>("Camera_CutScn")
        .expected()
        .field<&BombExp::bomb>("bomb")
        .field<&BombExp::Objects>("Objects")
        .field<&BombExp::EndScn>("EndScn")
        .field<&BombExp::isCutscn>("isCutscn")
        .field<&BombExp::isFade>("isFade")
        .field<&BombExp::isGamemanager>("isGamemanager")
        .op<&BombExp::Cut_Scn>("Cut_Scn");
}

void BombExp::onCreate() {
    // A manager found in the world replaces the one set in the scene; if none is found, the set
    // one stays.
    if (isGamemanager)
        if (GameManager* manager = GameManager::find(world())) gm = Handle<GameManager>(manager);
    if (isCutscn) {
        isCutscn = false;
        startRoutine("Cut_Scn");
    }
}

void BombExp::onStart() {
    startRoutine("Cut_Scn");
}

void BombExp::toggleFade() {
    GameManager* manager = gm.get();
    UIController* hud = manager ? manager->uicontroller.get() : nullptr;
    // This flips the panel rather than setting a state, so the calls have to come in pairs to end
    // where they began.
    if (UITween* fade = hud ? hud->FadePanel.get() : nullptr) fade->Toggle();
}

// Counted from its start: fade at 0 s, handover and second fade at 2 s, blast at 7 s, fire at 8 s,
// `EndScn` at 13 s. With `isFade` another pair of fades follows at 13 s and 14 s.
Routine BombExp::Cut_Scn() {
    toggleFade();
    co_await wait::seconds(2.f);
    handOverToCutscene();
    toggleFade();
    co_await wait::seconds(5.f);
    blast();
    co_await wait::seconds(1.f);
    if (GameObject* f = Firepart.get()) f->setActive(true);
    co_await wait::seconds(5.f);
    // Detached before `EndScn` runs, so whatever the event does to the camera's former parent no
    // longer reaches the camera.
    if (GameObject* cam = Camera_CutScn.get()) cam->transform().setParent(nullptr);
    EndScn.invoke();
    if (!isFade) co_return;
    toggleFade();
    co_await wait::seconds(1.f);
    toggleFade();
}

void BombExp::handOverToCutscene() {
    GameManager* manager = gm.get();
    if (GameObject* p = manager ? manager->player.get() : nullptr) p->setActive(false);
    // The cutscene camera goes on before the player's goes off, so the change has no step with
    // both switched off.
    if (GameObject* cam = Camera_CutScn.get()) cam->setActive(true);
    if (GameObject* cam = manager ? manager->player_Cam.get() : nullptr) cam->setActive(false);
    if (UIController* hud = manager ? manager->uicontroller.get() : nullptr) {
        if (GameObject* c = hud->controls.get()) c->setActive(false);
        if (GameObject* s = hud->SummaryPointUI.get()) s->setActive(false);
    }
}

void BombExp::blast() {
    if (GameObject* e = Explosion_part.get()) e->setActive(true);
    if (GameObject* cam = Camera_CutScn.get())
        if (CameraShaker* shaker = cam->getComponent<CameraShaker>()) shaker->ShakeCam();
    for (const Handle<GameObject>& h : Objects)
        if (GameObject* o = h.get())
            if (Rigidbody* body = o->getComponent<Rigidbody>()) {
                // Forces have no effect on a kinematic body, so the flag must come off before the
                // push.
                body->isKinematic = false;
                body->addExplosionForce(kPush, o->transform().position(), kPushRadius, 0.f, ForceMode::Force);
            }
    if (GameObject* b = bomb.get()) b->setActive(false);
}

}  // namespace bc
