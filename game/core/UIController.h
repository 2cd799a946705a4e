#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class GameManager;
class GameObject;
class Image;
class Text;
class TypeRegistry;
class UITween;

// The level's HUD, on the object named "UIController": counters, the on-foot and driving controls, the
// summary, pause, outcome and fade panels, and the level-start sequence. It stops and restarts game time
// for the pause, records level unlocking and leaves the level.
class UIController : public Behaviour {
    BC_COMPONENT(UIController, Behaviour)
  public:
    // What a pause holds game time with (a scene's time keeper leaves it at 0 until the resume).
    static constexpr std::uint32_t kPauseHold = 1u << 0;
    // What a level failed with no player to freeze holds game time with.
    static constexpr std::uint32_t kOutcomeHold = 1u << 1;
    static constexpr float kTitleWait = 2.5f;
    // After the bomb button's one-shot: the wait before the melee/ranged panel folds back, and its fold.
    static constexpr float kBombSwitchWait = 0.5f;
    static constexpr float kBombSwitchPanelTime = 0.2f;

    Handle<GameManager> gm;
    Handle<GameObject> controls;
    Handle<GameObject> InGameUI;
    Handle<GameObject> vehicleControls;
    static bool isSteering;
    Handle<GameObject> steerUI_Car;
    Handle<GameObject> buttonUI_Car;
    Handle<UITween> LevelCompletePanel;
    Handle<UITween> LevelFailedPanel;
    Handle<GameObject> PausePanel;
    Handle<UITween> FadePanel;
    Handle<GameObject> loading;
    Handle<UITween> levelTitle;
    Handle<UITween> Tutorial_Intro_Panel;
    Handle<GameObject> blockedAreaText;
    Handle<Text> cash_text_UI;
    Handle<Text> people_text_UI;
    Handle<Text> lockPick_Count_UI;
    Handle<Text> throw_Count_UI;
    Handle<Text> gunAmmo_Count_UI;
    Handle<GameObject> EnterCarDoor_UI;
    Handle<GameObject> ExitCarDoor_UI;
    Handle<GameObject> LockPick_UI;
    Handle<GameObject> CutSceneUI_Holder;
    Handle<GameObject> SummaryPointUI;
    Handle<Text> SummaryPointText;
    Handle<Image> healthbar;
    Handle<GameObject> InventoryPanel;
    std::vector<Handle<Image>> Detail_Section;
    AssetRef noWeaponImage;
    AssetRef buttonPress;
    Handle<GameObject> Btn_Bomb;
    Handle<GameObject> progressBar;
    Handle<Image> progressFill;
    Handle<GameObject> PWBM;

    void onCreate() override;
    void onStart() override;

    void PauseGame();
    void ResumeGame();
    void LevelComplete();
    void LevelFailed();
    void LoadNextLevel();
    void Restart();
    void GoToMainMenu();
    void ChangeDriveInput();
    void Btn_Bomb_Down();
    void Btn_Bomb_Up();

    Routine StartingShashka();
    Routine Loading();
    Routine GameFinishLoading();
    // Started by the bomb button's one-shot: the weapon selection's melee/ranged panel folds back.
    Routine BombWeaponSwitch();

    // Whether the level opens with a cutscene: asked of the sequencer on the level manager's object.
    bool hasOpeningCutscene() const;
    // The button click, through the HUD's audio source (panels of the level's zones use it too).
    void playButtonPress();

    static void reflect(TypeRegistry& r);

  private:
    Routine leaveForMenu(bool toLevelSelection);
    void setCarCameraListener(bool on);
    void setMinimapShown(bool on);
    void setPlayerTimeScale(float scale);
    int currentBuildIndex() const;
    void loadScene(int buildIndex);
};

}  // namespace bc
