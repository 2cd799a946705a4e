/*
 * Plays a level's opening through routines and gives the screen back to the player at its end.
 * StartCutScenes hides HUD parts, locks movement and starts either PlayCutScene, which starts
 * itself again for the next shot, or PlayCutScene2, a single long animated shot. SkipCutScene
 * replaces the latter with SkipCS. They meet in endOpening, where the `finished` flag lets the
 * ending happen once. Fades are toggled and not set to a state, so a path that darkens the screen
 * has to toggle once more to bring it back.
 */
#include "game/missions/CutSceneManager_New.h"

#include <optional>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UITween.h"

namespace bc {

namespace {

// Gives null for an index out of range as well as for an empty handle, so callers need one check
// for both.
template <class T>
T* at(const std::vector<Handle<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

// An opening that names cutscenes it does not have ends at the first missing one.
std::optional<std::string> entriesPresent(const Component& c) {
    const auto& s = static_cast<const CutSceneManager_New&>(c);
    if (s.hasCutscene && s.Intro_CutScenes.empty())
        return std::string("hasCutscene is set but Intro_CutScenes is empty: the opening ends at once");
    // The animated opening plays entry 0 alone, so later entries are not checked for it; a chain
    // of three has all three checked.
    const std::size_t used = s.hasAnimationComponent ? std::min<std::size_t>(1, s.Intro_CutScenes.size())
                                                     : s.Intro_CutScenes.size();
    for (std::size_t i = 0; i < used; ++i)
        if (!s.Intro_CutScenes[i])
            return fmt::format("Intro_CutScenes[{}] is not set: the opening ends there", i);
    return std::nullopt;
}

}  // namespace

void CutSceneManager_New::reflect(TypeRegistry& r) {
    using T = CutSceneManager_New;
    r.add<T>()
        .field<&T::hasCutscene>("hasCutscene")
        .field<&T::hasAnimationComponent>("hasAnimationComponent")
        .field<&T::AnimationSpeed1>("AnimationSpeed1")
        .field<&T::Intro_CutScenes>("Intro_CutScenes")
        .field<&T::cutscenes_Texts_Black>("cutscenes_Texts_Black")
        .field<&T::cutscenes_Texts_Cam>("cutscenes_Texts_Cam")
        .field<&T::currentCutScene>("currentCutScene")
        .field<&T::currentText>("currentText")
        .field<&T::currentTextCam>("currentTextCam")
        .field<&T::uicontroller>("uicontroller")
        .field<&T::CutSceneEnd_Events>("CutSceneEnd_Events")
        .op<&T::StartCutScenes>("StartCutScenes")
        .op<&T::SkipCutScene>("SkipCutScene")
        .op<&T::PlayCutScene>("PlayCutScene")
        .op<&T::PlayCutScene2>("PlayCutScene2")
        .op<&T::SkipCS>("SkipCS")
        .sceneCheck(entriesPresent);
}

void CutSceneManager_New::onStart() {
    hud();
}

// Looks the HUD up by name as long as the handle is empty and keeps what it finds, so a HUD that
// was absent at onStart can still be picked up by a later call. Callers must expect null.
UIController* CutSceneManager_New::hud() {
    if (!uicontroller)
        if (GameObject* o = world().find("UIController")) uicontroller = o->getComponent<UIController>();
    return uicontroller.get();
}

GameManager* CutSceneManager_New::manager() const {
    return gameObject().getComponent<GameManager>();
}

// `cutSceneNo` matters to the chain only. The shot after it comes from `currentCutScene`, so the
// two should start equal for the shots to run in order.
void CutSceneManager_New::StartCutScenes(int cutSceneNo) {
    state_.started = true;
    hideControls();
    if (hasAnimationComponent)
        startRoutine("PlayCutScene2");
    else
        startRoutine("PlayCutScene", Argument::of(cutSceneNo));
}

void CutSceneManager_New::SkipCutScene() {
    // Only while the opening plays: a press under the level's title, or once the end has begun (played out
    // or skipped), changes nothing.
    if (!state_.started || state_.ending || state_.finished) return;
    startRoutine("SkipCS");
}

// One shot takes 1 + 4 + 2 + 2 = 9 s of game time, so a chain of three ends after 27 s.
Routine CutSceneManager_New::PlayCutScene(int n) {
    GameObject* cutscene = at(Intro_CutScenes, n);
    if (!cutscene) {
        spdlog::error("{}: CutSceneManager_New: Intro_CutScenes has no cutscene {}: the opening ends here",
                      gameObject().name(), n);
        // No fade back is asked for: the shots before this one have each toggled the fade twice.
        endOpening(false);
        co_return;
    }
    cutscene->setActive(true);
    co_await wait::seconds(kShotLead);
    toggleCamCaption(currentTextCam);
    if (auto* sound = cutscene->getComponent<AudioSource>()) sound->play();
    co_await wait::seconds(kCaptionTime);
    // The second toggle closes the caption, so `currentTextCam` must not change between the two;
    // the indexes move on only after the shot.
    toggleCamCaption(currentTextCam);
    toggleFade();
    co_await wait::seconds(kFadeTime);
    showBlackCaption(currentText, true);
    co_await wait::seconds(kBlackCaption);
    showBlackCaption(currentText, false);
    cutscene->setActive(false);
    toggleFade();
    ++currentCutScene;
    ++currentText;
    ++currentTextCam;
    // With three shots the counter reaches 3 after the last one, which ends the opening instead of
    // starting a missing shot.
    if (currentCutScene >= static_cast<int>(Intro_CutScenes.size())) {
        endOpening(false);
        co_return;
    }
    startRoutine("PlayCutScene", Argument::of(currentCutScene));
}

Routine CutSceneManager_New::PlayCutScene2() {
    GameObject* cutscene = at(Intro_CutScenes, 0);
    if (!cutscene) {
        spdlog::error("{}: CutSceneManager_New: Intro_CutScenes has no cutscene 0: the opening ends here",
                      gameObject().name());
        endOpening(false);
        co_return;
    }
    playerView(false);
    cutscene->setActive(true);
    playClips(*cutscene);
    // The length is fixed and does not follow `AnimationSpeed1`; a change of speed does not move
    // the end of the opening.
    co_await wait::seconds(kAnimatedLength);
    // Set before the fade, so that a skip pressed from here on is ignored and the ending does not
    // run twice.
    state_.ending = true;
    toggleFade();
    co_await wait::seconds(kAnimatedFade);
    cutscene->setActive(false);
    playerView(true);
    CutSceneEnd_Events.invoke();
    co_await wait::seconds(kAnimatedFade);
    if (UIController* h = hud())
        if (GameObject* overlay = h->CutSceneUI_Holder.get()) overlay->setActive(false);
    co_await wait::seconds(kOverlayWait);
    // The fade has been toggled once on this path, so endOpening has to toggle it back.
    endOpening(true);
}

Routine CutSceneManager_New::SkipCS() {
    state_.ending = true;
    // Stopped before its own ending began, so it has not touched the fade; the toggle below is the
    // first and endOpening makes the second.
    stopRoutine("PlayCutScene2");
    toggleFade();
    co_await wait::seconds(kSkipFade);
    if (GameObject* cutscene = at(Intro_CutScenes, 0)) cutscene->setActive(false);
    playerView(true);
    // The end events fire on a skip too, while the fade panel is still toggled, so what they set
    // up is there before the view returns.
    CutSceneEnd_Events.invoke();
    co_await wait::seconds(kOverlayWait);
    endOpening(true);
}

void CutSceneManager_New::playClips(GameObject& cutscene) {
    auto* clips = cutscene.getComponent<LegacyAnimation>();
    if (!clips) return;
    clips->play();
    // The speed goes to each clip in the list, whichever of them is playing.
    for (const AnimationClip& clip : clips->clips)
        clips->setClipSpeed(clip.name, AnimationSpeed1);
}

void CutSceneManager_New::toggleFade() {
    if (UIController* h = hud())
        if (UITween* fade = h->FadePanel.get()) fade->Toggle();
}

void CutSceneManager_New::toggleCamCaption(int i) {
    if (UITween* caption = at(cutscenes_Texts_Cam, i)) caption->Toggle();
}

void CutSceneManager_New::showBlackCaption(int i, bool on) {
    GameObject* caption = at(cutscenes_Texts_Black, i);
    if (!caption) return;
    // A caption with a tween fades in and out with it; it ends switched off either way.
    UITween* tween = caption->getComponent<UITween>();
    if (on) {
        caption->setActive(true);
        if (tween) tween->Open();
    } else if (tween && tween->isOpen()) {
        // Closing starts from an open tween only; a caption whose tween is not open is switched
        // off directly.
        tween->Close();
    } else {
        caption->setActive(false);
    }
}

// Turning the view off silences the player camera's listener but leaves the camera itself as it
// was; turning it on enables both. Repeating it with true, as the animated path does in
// endOpening, is harmless.
void CutSceneManager_New::playerView(bool on) {
    GameManager* gm = manager();
    GameObject* cam = gm ? gm->player_Cam.get() : nullptr;
    if (!cam) return;
    if (auto* listener = cam->getComponent<AudioListener>()) listener->setEnabled(on);
    if (on)
        if (auto* camera = cam->getComponent<Camera>()) camera->setEnabled(true);
}

void CutSceneManager_New::hideControls() {
    // The counters go too, so that the shots are framed by the letterbox alone.
    if (UIController* h = hud()) {
        if (GameObject* controls = h->controls.get()) controls->setActive(false);
        if (GameObject* counters = h->InGameUI.get()) counters->setActive(false);
    }
    // Outside the HUD check, so movement is locked even in a level without a HUD.
    if (GameManager* gm = manager()) gm->LockUnlockPlayerMovement(true);
}

void CutSceneManager_New::endOpening(bool fadeBack) {
    // A chain that goes on after a skip has had its end already.
    if (state_.finished) return;
    state_.finished = true;
    playerView(true);
    // Unlocks before the HUD is looked up, so a missing HUD cannot leave the player locked.
    if (GameManager* gm = manager()) gm->LockUnlockPlayerMovement(false);
    UIController* h = hud();
    if (!h) return;
    if (GameObject* overlay = h->CutSceneUI_Holder.get()) overlay->setActive(false);
    if (GameObject* counters = h->InGameUI.get()) counters->setActive(true);
    if (fadeBack) toggleFade();
    // This is a toggle as well: a second run would close the intro panel again, which the
    // `finished` check above prevents.
    if (UITween* intro = h->Tutorial_Intro_Panel.get()) intro->Toggle();
}

}  // namespace bc
