#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class Button;
class GameObject;
class Image;
class SceneLoadOperation;
class Text;
class TypeRegistry;
class UITween;

// The front end of scene 0: the main menu and the level selection, the settings, the outside pages and
// the way into a level behind the loading panel. Two static flags, set by a level before it loads scene
// 0, say whether to land on the main menu or on the level selection. Level n can be played when n is at
// most the stored "LevelsUnlocked".
class MainMenuController : public Behaviour {
    BC_COMPONENT(MainMenuController, Behaviour)
  public:
    enum class ConsoliAdCalls : int { MainMenu = 0, Loading1 = 1, Loading2 = 2, Banner = 3 };

    static constexpr float kFade = 1.f;
    static constexpr float kHookWait = 0.2f;

    // The level's return flags, held by the level core (MenuReturn).
    static bool& isGPtoMM;  // come back to the main menu
    static bool& isGPtoLS;  // come back to the level selection
    static int& currentLevel;

    int LevelsUnlocked = 1;
    AssetRef Button_Sound;
    std::vector<Handle<GameObject>> MMItems;
    Handle<GameObject> MMPanel;
    std::vector<Handle<GameObject>> LSItems;
    Handle<GameObject> LSPanel;
    Handle<UITween> FadePanel;
    std::vector<Handle<GameObject>> allLevels;
    Handle<GameObject> loading;
    Handle<GameObject> SplashPanel;
    Handle<GameObject> MainCamera;
    Handle<UITween> SettingsPanel;
    Handle<Button> lowQ;
    Handle<Button> highQ;
    int graphicsQuality = 1;
    std::string BOatanim;
    // The loading panel's bar, filled from the scene load; the line that says a level did not load; the
    // desktop's quit button (hidden on phones).
    Handle<Image> progressFill;
    Handle<Text> messageText;
    Handle<GameObject> quitButton;

    void onCreate() override;
    void onUpdate() override;

    void PlayButton();
    void BackToMM();
    void LoadLevel(int levelno);
    void Settings();
    void LowQ();
    void HighQ();
    void More();
    void Rate();
    void Quorvex();
    void PrivacyPolicy();
    void Quit();
    void Direct_MM();
    void Direct_LS();

    // Starts the hook routine of `AdCall` with `WaitTime`; any other value starts nothing.
    void CallAdCouroutine(ConsoliAdCalls AdCall, float WaitTime);

    Routine MMToLS();
    Routine LSToMM();
    Routine LoadingLevel(int levelno);
    Routine adsdelay();
    Routine direct_mm();
    Routine direct_ls();
    Routine Consoli_MainMenu(float WT);
    Routine Consoli_Loading1(float WT);
    Routine Consoli_Loading2(float WT);
    Routine Consoli_Banner(float WT);

    // The scene load started by the last level press (null before one).
    const SceneLoadOperation* levelLoad() const { return load_.get(); }

    static void reflect(TypeRegistry& r);

  private:
    void playItems();
    void toggle(const Handle<UITween>& panel);
    void setActive(const Handle<GameObject>& object, bool on);
    void playClick();
    void openPage(const char* name);
    void unlockLevels();
    void applyQuality(int quality);
    void enableCameraAnimator();
    void backFromFailedLoad();
    static Routine hook(float WT);

    std::shared_ptr<SceneLoadOperation> load_;
};

}  // namespace bc
