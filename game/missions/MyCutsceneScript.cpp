/*
 * Runs a chain of cutscene entries as coroutines. Enabling the component starts PlayEntry, which
 * switches one cutscene object on, fires its events between timed waits, and then either starts
 * itself again for the next entry or closes the sequence. The cursor triggerno picks the same
 * place in two parallel lists: My_TotalCutscenes gives the object and TestTest gives its events
 * and delays. Levelcomp, which Finish can change while a cutscene runs, decides how an entry ends.
 * Handles to the manager and the HUD are tested at each use, so an absent one skips its step and
 * the sequence goes on.
 */
#include "game/missions/MyCutsceneScript.h"

#include <optional>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UITween.h"

namespace bc {

namespace {

// Every entry the count names needs its cutscene object and its description.
std::optional<std::string> entriesPresent(const Component& c) {
    // A negative count is taken as 0, which keeps the conversion to an unsigned size from turning
    // it into a huge number. Only the first problem found is returned; nullopt means there is
    // nothing to report.
    const auto& s = static_cast<const MyCutsceneScript&>(c);
    const auto count = static_cast<std::size_t>(std::max(s.No_Of_Cutscenes, 0));
    if (count > s.My_TotalCutscenes.size())
        return fmt::format(
            "No_Of_Cutscenes is {} but My_TotalCutscenes has {}: the cutscene ends at the first "
            "missing one",
            s.No_Of_Cutscenes, s.My_TotalCutscenes.size());
    if (count > s.TestTest.size())
        return fmt::format(
            "No_Of_Cutscenes is {} but TestTest has {} entries: the cutscene ends at the first "
            "missing one",
            s.No_Of_Cutscenes, s.TestTest.size());
    // Both sizes have been checked against count by now, so the index stays within the list.
    for (std::size_t i = 0; i < count; ++i)
        if (!s.My_TotalCutscenes[i])
            return fmt::format("My_TotalCutscenes[{}] is not set: the cutscene ends there", i);
    return std::nullopt;
}

}  // namespace

void MyCutsceneScript::reflect(TypeRegistry& r) {
    r.structure<Test1>("Test1")
        .field<&Test1::CutSceneStart_Events>("CutSceneStart_Events")
        .field<&Test1::CutSceneEND_Events>("CutSceneEND_Events")
        .field<&Test1::CutSceneEvents>("CutSceneEvents")
        .field<&Test1::triggereventdelaytime>("triggereventdelaytime")
        .field<&Test1::cutscenedelaytime>("cutscenedelaytime");
    using T = MyCutsceneScript;
    // PlayEntry is registered under the same string that startRoutine is given below; keep the two
    // alike when renaming.
    r.add<T>()
        .field<&T::gm>("gm")
        .field<&T::uicontroller>("uicontroller")
        .field<&T::PlayCutscene>("PlayCutscene")
        .field<&T::My_TotalCutscenes>("My_TotalCutscenes")
        .field<&T::No_Of_Cutscenes>("No_Of_Cutscenes")
        .field<&T::Levelcomp>("Levelcomp")
        .field<&T::triggerno>("triggerno")
        .field<&T::TestTest>("TestTest")
        .op<&T::Finish>("Finish")
        .op<&T::PlayEntry>("PlayEntry")
        .sceneCheck(entriesPresent);
}

// A manager already set on the component is replaced only when the world has one to offer. The HUD
// is found through an object named exactly "UIController".
void MyCutsceneScript::onCreate() {
    if (GameManager* manager = GameManager::find(world())) gm = manager;
    if (GameObject* o = world().find("UIController")) uicontroller = o->getComponent<UIController>();
}

// triggerno is not reset here, so enabling the object again starts from the entry the cursor
// stands on.
void MyCutsceneScript::onEnable() {
    if (!PlayCutscene) return;
    if (GameManager* manager = gm.get()) manager->LockUnlockPlayerMovement(false);
    startRoutine("PlayEntry");
}

// One entry from fade to fade. With delays of 1 and 5 seconds, a single entry and Levelcomp false,
// the cutscene object comes on at 2 s, the start events fire at 3 s, the fade toggles at 8 s, the
// object goes off at 10 s and CutSceneEvents fires at 12 s.
Routine MyCutsceneScript::PlayEntry() {
    const bool described = triggerno >= 0 && triggerno < static_cast<int>(TestTest.size());
    GameObject* cutscene = triggerno >= 0 && triggerno < static_cast<int>(My_TotalCutscenes.size())
                               ? My_TotalCutscenes[static_cast<std::size_t>(triggerno)].get()
                               : nullptr;
    // Both lists must hold the entry, and this is checked before anything is hidden, so a missing
    // first entry leaves the view untouched.
    if (!described || !cutscene) {
        spdlog::error(
            "{}: MyCutsceneScript: no cutscene entry {} (My_TotalCutscenes {}, TestTest {}): the "
            "cutscene ends here",
            gameObject().name(), triggerno, My_TotalCutscenes.size(), TestTest.size());
        abandon();
        co_return;
    }
    const Test1 entry = TestTest[static_cast<std::size_t>(triggerno)];  // the list may change meanwhile
    toggleFade();
    putAwayPlayerView();
    // Gives the fade time to run before the player camera is swapped for the cutscene object.
    co_await wait::seconds(kFadeWait);
    playerCamera(false);
    cutscene->setActive(true);
    co_await wait::seconds(entry.triggereventdelaytime);
    entry.CutSceneStart_Events.invoke();
    toggleFade();
    co_await wait::seconds(entry.cutscenedelaytime);
    // Read after the waits, so a Finish call made by the start events or during the cutscene still
    // counts. When it is true the cutscene object stays active.
    if (!Levelcomp) {
        toggleFade();
        co_await wait::seconds(kFadeWait);
        cutscene->setActive(false);
    }
    // With No_Of_Cutscenes at 3 the cursor goes 0, 1, 2 and stops, since 2 < 2 is false. The next
    // entry is a new routine and this one returns at once, so the closing events below belong to
    // the last entry alone.
    if (triggerno < No_Of_Cutscenes - 1) {
        ++triggerno;
        startRoutine("PlayEntry");
        co_return;
    }
    if (!Levelcomp) {
        co_await wait::seconds(kFadeWait);
        toggleFade();
        entry.CutSceneEvents.invoke();
        co_return;
    }
    entry.CutSceneEND_Events.invoke();
    // Hidden a second time because the events invoked since the first call may have switched the
    // controls, the summary or the minimap on again.
    putAwayPlayerView();
    playerCamera(false);
    if (GameManager* manager = gm.get()) manager->LockUnlockPlayerMovement(true);
}

// The panel is only flipped, never set to a known state, so the look of the screen depends on how
// many calls came before; adding or removing one call inverts all later ones.
void MyCutsceneScript::toggleFade() {
    if (UIController* hud = uicontroller.get())
        if (UITween* fade = hud->FadePanel.get()) fade->Toggle();
}

void MyCutsceneScript::putAwayPlayerView() {
    if (UIController* hud = uicontroller.get()) {
        if (GameObject* controls = hud->controls.get()) controls->setActive(false);
        if (GameObject* summary = hud->SummaryPointUI.get()) summary->setActive(false);
    }
    if (GameManager* manager = gm.get())
        if (GameObject* minimap = manager->minimapCam.get()) minimap->setActive(false);
}

// Switches the Camera component and leaves its object active, so the object's other components are
// not turned off with it.
void MyCutsceneScript::playerCamera(bool on) {
    if (GameManager* manager = gm.get())
        if (GameObject* cam = manager->player_Cam.get())
            if (auto* camera = cam->getComponent<Camera>()) camera->setEnabled(on);
}

// Entry 0 fails before PlayEntry has hidden anything, so there is nothing to restore. With a count
// of 3 and lists of 2, entry 2 fails after two entries have played, and the controls, minimap and
// camera come back here.
void MyCutsceneScript::abandon() {
    // A count that names an entry the lists do not hold: the player gets the view back.
    if (triggerno == 0) return;
    if (UIController* hud = uicontroller.get())
        if (GameObject* controls = hud->controls.get()) controls->setActive(true);
    if (GameManager* manager = gm.get())
        if (GameObject* minimap = manager->minimapCam.get()) minimap->setActive(true);
    playerCamera(true);
}

}  // namespace bc
