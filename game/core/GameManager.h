#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace bc {

class AudioSource;
class Light;
class ThirdPersonController;
class TypeRegistry;
class UIController;
class World;
class vHealthItem;

// The level's hub, on the object named "GameManager": objective counters, cash and lock picks, the shop
// item the player stands at, the level's presentation flags, the two outcomes, and one target for every
// on-screen button that reaches the player.
class GameManager : public Behaviour {
    BC_COMPONENT(GameManager, Behaviour)
  public:
    static constexpr float kStartCash = 500.f;

    // Scene references.
    Handle<GameObject> player;
    Handle<GameObject> player_Cam;
    Handle<GameObject> car_Cam;
    Handle<GameObject> minimapCam;
    Handle<UIController> uicontroller;
    std::vector<Handle<AudioSource>> audioManager;  // 0: the cash sound
    Handle<GameObject> Accel;
    Handle<GameObject> brake;
    Handle<GameObject> left;
    Handle<GameObject> right;
    Handle<Light> MainDirectionalLight;

    // Run-time state.
    Handle<vHealthItem> currentItem;
    Handle<Behaviour> currentAreaOfBreak;  // the conversation zone the player is in
    Handle<GameObject> currentCar;
    int enemiesDefeated = 0;
    int levelEnemies = 0;
    int pedestrianDefeated = 0;
    int Levelpedestrian = 0;
    float cashEarned = kStartCash;
    int HealthConsumed = 0;
    int lockpickCount = 0;

    // Designer flags.
    bool allKilledComplete = false;
    bool allKilledPedComplete = false;
    bool LevelCompleteIfPlayerKilled = false;
    bool GameVideoMode = false;
    bool shadow = false;
    bool thunder = false;

    void onStart() override;

    // Counters and cash.
    void AddCash(float amount);
    void RemoveCash(float amount);
    void AddLockPick(int amount);
    void RemoveLockPick(int amount);
    void EnemyKilled();
    void PedestrianKilled();
    void CheckObjectives();
    void UseItem();

    // Outcomes: each start is a routine of its own; none cancels another.
    Routine LevelComplete(int delay);
    Routine LevelFailed(int delay);
    void LevelComplete_Direct(int delay);
    void LevelFailed_Direct(int delay);

    // Presentation and story.
    void PauseGame(int val);
    void SummaryPointUpdate(std::optional<std::string> text);
    void ConversationComplete();
    void ConversationUpdate();
    void SkipCutScene();
    void LockUnlockPlayerMovement(bool val);
    void DimDirectionalLight() {}

    // On-screen controls relayed to the player.
    void Player_SwitchMeleeWeapon();
    void Player_SwitchRangedWeapon();
    void Player_SwitchThrowableWeapon();
    void Player_SpecialAttack();
    void Player_MeleeAttackStart();
    void Player_ThrowWeaponAttackStart();
    void Player_Firing(bool val);
    void W_UseRangedWeapon(bool isUsing);
    void W_ReloadWeapon();
    void WS_TEMPSWITCH(int id);
    void W_SwitchWeapon() {}
    void Player_WalkRun();
    void Player_PauseCharacterController(int val);

    Routine Thunder();

    // The level's manager, on the active object named "GameManager" (null in a level without one). Every
    // component finds it here, once, and keeps it in a handle of its own.
    static GameManager* find(const World& world);
    // A component of the player (its controller, its character), looked up on `player` at the time of the
    // call.
    template <class T>
    T* playerComponent() const {
        const GameObject* p = player.get();
        return p ? p->getComponent<T>() : nullptr;
    }
    ThirdPersonController* playerController() const;  // the one the level freezes, locks and pauses
    // The cash as the HUD shows it: general numeric form and "$" (500$, 262.5$).
    static std::string cashText(float cash);

    static void reflect(TypeRegistry& r);

  private:
    void neutralCarButtons();
    void showCash();
    void showLockPicks();
    void storeCash();
    void setPeopleText(const std::string& text);
    void buyDrink(vHealthItem& item);
    void buyWeapon(const vHealthItem& item);
};

}  // namespace bc
