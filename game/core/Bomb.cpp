/*
 * Turns time spent holding the HUD's bomb button into a filling bar and runs the site's event when
 * the bar is full. Entering and leaving the trigger only show and hide HUD objects; the planting
 * happens in the physics step while the shared flag is set. Completion clears flag and progress
 * together, so another run needs a whole new fill.
 */
#include "game/core/Bomb.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace bc {

bool Bomb::isTriggered = false;

namespace {

// One trigger collider is enough to pass; an empty result means there is nothing to report.
std::optional<std::string> hasSite(const Component& c) {
    for (const Collider* col : c.gameObject().getComponents<Collider>())
        if (col->isTrigger) return std::nullopt;
    return "no trigger collider on the bomb site: the player is never offered the bomb button";
}

}  // namespace

void Bomb::reflect(TypeRegistry& r) {
    r.add<Bomb>()
        .field<&Bomb::ld_fill>("ld_fill")
        .field<&Bomb::This_Event_Cmplt>("This_Event_Cmplt")
        .op<&Bomb::workEnd>("workEnd")
        .sceneCheck(hasSite);
}

void Bomb::onStart() {
    UC = Handle<UIController>(world().findComponent<UIController>());
    if (UIController* hud = UC.get()) progressImage = hud->progressFill;
}

void Bomb::onTriggerEnter(Collider& other) {
    if (other.gameObject().tagId() != world().tagId("Player")) return;
    if (UIController* hud = UC.get())
        if (GameObject* button = hud->Btn_Bomb.get()) button->setActive(true);
}

void Bomb::onTriggerExit(Collider& other) {
    if (other.gameObject().tagId() != world().tagId("Player")) return;
    if (UIController* hud = UC.get()) {
        if (GameObject* button = hud->Btn_Bomb.get()) button->setActive(false);
        if (GameObject* bar = hud->progressBar.get()) bar->setActive(false);
    }
}

void Bomb::onPhysicsStep() {
    if (!isTriggered) return;
    // Two seconds of holding bring this to 0.4 and three more fill it. Only workEnd sets it back
    // to zero.
    ld_fill += time().deltaTime() * kFillPerSecond;
    Image* fill = progressImage.get();
    if (fill) fill->setFillAmount(std::clamp(ld_fill, 0.f, 1.f));
    lockPlayer(true);
    // The image's own fill decides where there is one; the raw count stands in, so a site without
    // a progress image can still finish.
    if ((fill ? fill->fillAmount : ld_fill) < 1.f) return;
    if (UIController* hud = UC.get()) hud->Btn_Bomb_Up();
    workEnd();
    lockPlayer(false);
}

void Bomb::workEnd() {
    // The event runs before the flag and the progress are reset, so its handlers still see both as
    // they were.
    This_Event_Cmplt.invoke();
    if (UIController* hud = UC.get()) {
        if (GameObject* bar = hud->progressBar.get()) bar->setActive(false);
        if (GameObject* button = hud->Btn_Bomb.get()) button->setActive(false);
    }
    if (Image* fill = progressImage.get()) fill->setFillAmount(0.f);
    isTriggered = false;
    ld_fill = 0.f;
}

void Bomb::lockPlayer(bool on) {
    const UIController* hud = UC.get();
    // Prefers the HUD's manager and falls back to the search by name.
    const GameManager* manager = hud ? hud->gm.get() : nullptr;
    if (!manager) manager = GameManager::find(world());
    const GameObject* p = manager ? manager->player.get() : nullptr;
    if (ThirdPersonController* c = p ? p->getComponent<ThirdPersonController>() : nullptr)
        c->SetLockMovement(on);
}

}  // namespace bc
