/*
 * Runs a conversation from the moment an activator enters the zone until the talk is confirmed.
 * onStart finds the manager and HUD, loads page 0 into the typewriter and points storyIndex at
 * page 1. Entering clears the HUD and then raises the entry events; UpdatePointText moves through
 * the remaining pages, and ConversationCompleted_OK raises the done events and can bring the
 * minimap back. The handlers share GM, UIC and storyIndex, and carry on without whatever a handle
 * fails to resolve.
 */
#include "game/missions/TriggerActionScript_Old.h"

#include <optional>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/PlayerView.h"
#include "game/core/UIController.h"
#include "game/missions/AutoType.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {

// Scene check: complains when a panel is set but no AutoType is found below it. A zone with no
// PointUI passes, since it has nothing to type on.
std::optional<std::string> panelTypes(const Component& c) {
    const auto& zone = static_cast<const TriggerActionScript_Old&>(c);
    const GameObject* panel = zone.PointUI.get();
    if (panel && !panel->getComponentInChildren<AutoType>(true))
        return std::string("PointUI has no AutoType below it: the pages are not typed");
    return std::nullopt;
}

}  // namespace

void TriggerActionScript_Old::reflect(TypeRegistry& r) {
    using Z = TriggerActionScript_Old;
    // UIC and GM are left unregistered because onStart fills them from the world.
    r.add<Z>()
        .field<&Z::PointUI>("PointUI")
        .field<&Z::PointText>("PointText")
        .field<&Z::storyIndex>("storyIndex")
        .field<&Z::UpdateSummaryPoint>("UpdateSummaryPoint")
        .field<&Z::SummaryPoint>("SummaryPoint")
        .field<&Z::activatorTags>("activatorTags")
        .field<&Z::TriggerEnter_Events>("TriggerEnter_Events")
        .field<&Z::TriggerExit_Events>("TriggerExit_Events")
        .field<&Z::Trigger_ConversationDone_OK>("Trigger_ConversationDone_OK")
        .field<&Z::DoNotCloseMiniMap>("DoNotCloseMiniMap")
        .field<&Z::DoNotOpenMiniMap>("DoNotOpenMiniMap")
        .op<&Z::UpdatePointText>("UpdatePointText")
        .op<&Z::ConversationCompleted_OK>("ConversationCompleted_OK")
        .sceneCheck(panelTypes);
}

// Searched afresh at each call rather than cached; null when the panel or its AutoType is absent,
// so callers test the result.
AutoType* TriggerActionScript_Old::typewriter() const {
    GameObject* panel = PointUI.get();
    return panel ? panel->getComponentInChildren<AutoType>(true) : nullptr;
}

void TriggerActionScript_Old::onStart() {
    if (GameManager* gm = GameManager::find(world())) {
        GM = Handle<GameManager>(gm);
        UIC = gm->uicontroller;
    }
    if (GameObject* panel = PointUI.get()) {
        // This sets the text without starting a typing routine; an empty PointText leaves the
        // typewriter's own story in place.
        if (AutoType* typing = typewriter(); typing && !PointText.empty()) typing->story = PointText.front();
        // UpdatePointText may have switched "Next" off on the last page, so a new start needs the
        // buttons active again.
        for (Button* b : panel->getComponentsInChildren<Button>(true))
            b->gameObject().setActive(true);
    }
    // storyIndex is the page to type next, not the one showing. Any value set in the scene is
    // overwritten here.
    storyIndex = 1;
}

void TriggerActionScript_Old::onTriggerEnter(Collider& other) {
    if (!activators_.has(world(), activatorTags, other.gameObject())) return;
    // The HUD steps back before the events are raised, so an entry event that changes the HUD has
    // the last word.
    openTalk();
    TriggerEnter_Events.invoke();
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
    if (GameObject* panel = PointUI.get())
        if (Transform* ok = panel->transform().find("OK"))
            if (Button* b = ok->gameObject().getComponent<Button>()) b->interactable = true;
}

// The HUD steps back for the talk: no objective panel, no gun in hand, no minimap.
void TriggerActionScript_Old::openTalk() {
    GameManager* gm = GM.get();
    // DoNotCloseMiniMap skips this whole method: the objective panel and the gun stay as they are
    // too, not just the minimap.
    if (DoNotCloseMiniMap || !gm) return;
    if (UIController* hud = UIC.get())
        if (GameObject* summary = hud->SummaryPointUI.get()) summary->setActive(false);
    if (PlayerView* player = gm->playerComponent<PlayerView>()) player->W_UseRangedWeapon(false);
    if (GameObject* cam = gm->minimapCam.get()) cam->setActive(false);
}

void TriggerActionScript_Old::onTriggerExit(Collider& other) {
    if (!activators_.has(world(), activatorTags, other.gameObject())) return;
    TriggerExit_Events.invoke();
}

void TriggerActionScript_Old::UpdatePointText() {
    const int pages = static_cast<int>(PointText.size());
    // With 3 pages, the first call types page 1 and the second types page 2, leaving storyIndex at
    // 3; a third call returns here. An empty list returns at once, as 1 >= 0.
    if (storyIndex < 0 || storyIndex >= pages) return;
    if (AutoType* typing = typewriter()) {
        typing->story.clear();
        // A typewriter was found, so PointUI is known to resolve and can be dereferenced.
        if (Text* label = PointUI->getComponentInChildren<Text>(true)) label->text.clear();
        // The old routine is stopped before the new page is set and started, so the two don't
        // write over each other.
        typing->stopRoutine("PlayText");
        typing->story = PointText[static_cast<std::size_t>(storyIndex)];
        typing->startRoutine("PlayText", typing->PlayText());
    }
    // The page counts as passed even when there was no typewriter to show it.
    ++storyIndex;
    if (storyIndex == pages)
        if (GameObject* panel = PointUI.get())
            if (Transform* next = panel->transform().find("Next")) next->gameObject().setActive(false);
}

void TriggerActionScript_Old::ConversationCompleted_OK() {
    // The done events go out first and don't depend on the manager; the objective text and the
    // minimap do.
    Trigger_ConversationDone_OK.invoke();
    GameManager* gm = GM.get();
    if (!gm) return;
    if (UpdateSummaryPoint) gm->SummaryPointUpdate(SummaryPoint);
    if (!gm->GameVideoMode && !DoNotOpenMiniMap)
        if (GameObject* cam = gm->minimapCam.get()) cam->setActive(true);
}

}  // namespace bc
