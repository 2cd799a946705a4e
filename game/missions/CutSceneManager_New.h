#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class GameManager;
class GameObject;
class TypeRegistry;
class UIController;
class UITween;

// The level's opening, on the level manager's object ("GameManager"), started by the HUD's level start.
// Either one long animated cutscene (skippable) or a chain of short ones, each with a caption over it and
// one on black after it. Fades go through the HUD's fade panel; the player's controls and counters are
// hidden and its movement locked from the start of the opening until the intro panel opens.
class CutSceneManager_New : public Behaviour {
    BC_COMPONENT(CutSceneManager_New, Behaviour)
  public:
    // The chain's steps, in game seconds.
    static constexpr float kShotLead = 1.f;      // the shot runs before its caption opens
    static constexpr float kCaptionTime = 4.f;   // the caption stays open
    static constexpr float kFadeTime = 2.f;      // to black
    static constexpr float kBlackCaption = 2.f;  // the caption on black
    // The animated opening and its skip.
    static constexpr float kAnimatedLength = 70.f;
    static constexpr float kAnimatedFade = 3.f;
    static constexpr float kSkipFade = 3.f;
    static constexpr float kOverlayWait = 1.f;

    bool hasCutscene = false;
    bool hasAnimationComponent = false;
    float AnimationSpeed1 = 1.f;
    std::vector<Handle<GameObject>> Intro_CutScenes;
    std::vector<Handle<GameObject>> cutscenes_Texts_Black;
    std::vector<Handle<UITween>> cutscenes_Texts_Cam;
    int currentCutScene = 0;
    int currentText = 0;
    int currentTextCam = 0;
    Handle<UIController> uicontroller;
    EventList CutSceneEnd_Events;

    void onStart() override;

    void StartCutScenes(int cutSceneNo);
    void SkipCutScene();
    Routine PlayCutScene(int n);
    Routine PlayCutScene2();
    Routine SkipCS();

    // Whether the opening has ended (the intro panel's turn).
    bool finished() const { return state_.finished; }

    static void reflect(TypeRegistry& r);

  private:
    UIController* hud();
    GameManager* manager() const;
    void toggleFade();
    void toggleCamCaption(int i);
    void showBlackCaption(int i, bool on);
    void playerView(bool on);
    void hideControls();
    void endOpening(bool fadeBack);
    void playClips(GameObject& cutscene);

    struct State {
        bool started = false;   // StartCutScenes has been called
        bool ending = false;    // the animated opening's end (played or skipped) has begun
        bool finished = false;  // the intro panel has been opened
    };
    FreshOnCopy<State> state_;
};

}  // namespace bc
