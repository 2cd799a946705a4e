/*
 * A trigger zone that switches lists of objects on or off when an activator enters or leaves, and
 * steps through the pages of a text panel. Actions pair with objects by index. On entry an object
 * with a UITween is treated as a panel and toggled instead, with the player's time scale set to 0;
 * exit applies plain actions only. UpdatePointText works apart from the trigger, moving text_Index
 * forward one page at each call.
 */
#include "game/missions/TriggerActionScript.h"

#include <algorithm>

#include <optional>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"

namespace bc {

namespace {

// An action list that does not match its objects, place by place.
std::optional<std::string> listsMatch(const Component& c) {
    // The enter lists are compared first, so a mismatch in the exit lists is reported only once
    // the enter lists agree.
    const auto& zone = static_cast<const TriggerActionScript&>(c);
    if (zone.trtriggerEnterActionList.size() != zone.triggerEnterActionObjects.size())
        return fmt::format(
            "trtriggerEnterActionList has {} actions for {} triggerEnterActionObjects: an object "
            "without one is left as it is (a panel with a tween still opens)",
            zone.trtriggerEnterActionList.size(), zone.triggerEnterActionObjects.size());
    if (zone.trtriggerExitActionList.size() != zone.triggerExitActionObjects.size())
        return fmt::format(
            "trtriggerExitActionList has {} actions for {} triggerExitActionObjects: an object "
            "without one is left as it is",
            zone.trtriggerExitActionList.size(), zone.triggerExitActionObjects.size());
    return std::nullopt;
}

}  // namespace

void TriggerActionScript::reflect(TypeRegistry& r) {
    r.enumeration<Action>("TriggerActionScript.Action", {{"Enable", 0}, {"Disable", 1}});
    r.add<TriggerActionScript>()
        .field<&TriggerActionScript::PointUI>("PointUI")
        .field<&TriggerActionScript::PointText>("PointText")
        .field<&TriggerActionScript::text_Index>("text_Index")
        .field<&TriggerActionScript::activatorTags>("activatorTags")
        .field<&TriggerActionScript::triggerEnterActionObjects>("triggerEnterActionObjects")
        .field<&TriggerActionScript::trtriggerEnterActionList>("trtriggerEnterActionList")
        .field<&TriggerActionScript::disableOnTriggerEnter>("disableOnTriggerEnter")
        .field<&TriggerActionScript::triggerExitActionObjects>("triggerExitActionObjects")
        .field<&TriggerActionScript::trtriggerExitActionList>("trtriggerExitActionList")
        .field<&TriggerActionScript::disableOnTriggerExit>("disableOnTriggerExit")
        .field<&TriggerActionScript::gameManager>("gameManager")
        .op<&TriggerActionScript::UpdatePointText>("UpdatePointText")
        .sceneCheck(listsMatch);
}

// A null target is accepted because callers pass handle contents straight in; an action value
// other than the two named ones changes nothing.
void TriggerActionScript::apply(GameObject* target, Action action) {
    if (!target) return;
    if (action == Action::Enable) target->setActive(true);
    if (action == Action::Disable) target->setActive(false);
}

void TriggerActionScript::onTriggerEnter(Collider& other) {
    GameObject& visitor = other.gameObject();
    if (!activators_.has(world(), activatorTags, visitor)) return;
    // Walks all the objects and not just those with an action, because a panel needs none.
    for (std::size_t i = 0; i < triggerEnterActionObjects.size(); ++i) {
        GameObject* target = triggerEnterActionObjects[i].get();
        if (UITween* panel = target ? target->getComponent<UITween>() : nullptr) {
            // A panel over the game: the player stands still under it until its own button lets go.
            if (GameManager* gm = gameManager.get())
                if (ThirdPersonController* controller = gm->playerController()) controller->SetTimeScale(0.f);
            panel->Toggle();
            spdlog::info("{} opened {}", visitor.name(), target->name());
            // Skips the paired action: a Disable at this index would otherwise hide the panel just
            // toggled.
            continue;
        }
        if (i < trtriggerEnterActionList.size()) apply(target, trtriggerEnterActionList[i]);
    }
    // Left until after the loop so that every object has been handled before the zone switches
    // itself off.
    if (disableOnTriggerEnter) gameObject().setActive(false);
}

void TriggerActionScript::onTriggerExit(Collider& other) {
    if (!activators_.has(world(), activatorTags, other.gameObject())) return;
    // The shorter list sets the limit: 3 objects with 2 actions leave the third object as it is.
    const std::size_t n = std::min(triggerExitActionObjects.size(), trtriggerExitActionList.size());
    for (std::size_t i = 0; i < n; ++i)
        apply(triggerExitActionObjects[i].get(), trtriggerExitActionList[i]);
    if (disableOnTriggerExit) gameObject().setActive(false);
}

// The button sound plays at each call, even when there is no further page. The index also advances
// when PointUI is empty.
void TriggerActionScript::UpdatePointText() {
    if (GameManager* gm = gameManager.get())
        if (UIController* hud = gm->uicontroller.get()) hud->playButtonPress();
    // Signed on purpose: an empty list gives -1 here, where unsigned arithmetic would wrap to a
    // huge value.
    const int last = static_cast<int>(PointText.size()) - 1;
    // With 3 texts, last is 2: calls move the index from 0 to 1 to 2, and later ones return here.
    // The empty test is needed as well, since an index of -5 would pass the comparison with -1 and
    // read from an empty list.
    if (PointText.empty() || text_Index >= last) return;
    // A negative start lands on the first page: -5 + 1 is raised to 0. A start at 0 goes to page
    // 1, so the first text must already be on the label.
    text_Index = std::max(text_Index + 1, 0);
    GameObject* panel = PointUI.get();
    if (!panel) return;
    // Children are found by name, so renaming "PointText" or "Next" in the panel silently stops
    // the update.
    if (Transform* t = panel->transform().find("PointText"))
        if (Text* label = t->gameObject().getComponent<Text>())
            label->text = PointText[static_cast<std::size_t>(text_Index)];
    // Reached only on the call that arrives at the last page. A single text with the index at 0
    // returned earlier, so its "Next" is left as it was.
    if (text_Index == last)
        if (Transform* next = panel->transform().find("Next")) next->gameObject().setActive(false);
}

}  // namespace bc
