#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"
#include "platform/physics/LayerMask.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class AnimatorGraph;
class Animator;
class CapsuleCollider;
class Collider;
class GameObject;
class Input;
class Rigidbody;
class TypeRegistry;
template <class T>
class TypeBuilder;

// The player's third-person body: walks, runs and crouches from the "Horizontal"/"Vertical" axes
// relative to the main camera's yaw, turns toward where it goes, jumps, holds its health and reports its
// death by name to whatever object the level calls `deathReportObject`. It drives a dynamic Rigidbody
// (rotation frozen) and a CapsuleCollider on its own object, adding them when the object has none, and
// feeds an optional Animator on the object or below it (Forward, Turn, OnGround, Crouch, Dead).
//
// The object's origin is the character's feet. Its own `timeScale` slows the whole character (speeds,
// gravity, recovery, animator) on top of the game's; 0 holds it still.
class ThirdPersonController final : public Behaviour {
    BC_COMPONENT(ThirdPersonController, Behaviour)
  public:
    // ---- designer values ----
    float currentHealth = 100.f;
    float maxHealth = 100.f;
    float walkSpeed = 2.5f;     // m/s at full stick
    float runSpeed = 5.5f;      // m/s at full stick
    float crouchSpeed = 1.5f;   // m/s at full stick
    float turnSpeed = 720.f;    // degrees per second
    float jumpHeight = 1.2f;    // metres
    bool isRunning = false;     // the walk/run toggle
    bool walkOnly = false;      // running refused while set
    bool lockMovement = false;  // no movement, no turning from input, no jump
    bool movementInput = true;  // false: the stick is ignored (the game's attacks and take-downs)
    bool isCrouching = false;
    float healthRecoveryDelay = 3.f;  // seconds after the last damage before health comes back
    float healthRecoveryRate = 0.f;   // health per second; 0: none
    float timeScale = 1.f;
    float standingHeight = 1.8f;  // capsule heights
    float crouchHeight = 1.1f;
    int groundLayers = LayerMask::kEverything;  // kEverything stands for every layer but its own
    std::string deathReportObject = "GameManager";
    std::string deathReportOperation = "LevelFailed";
    int deathReportDelay = 2;
    KeyCode jumpKey = KeyCode::Space;  // None: no key
    KeyCode crouchKey = KeyCode::C;
    KeyCode runKey = KeyCode::LeftShift;  // runs while held
    EventList onDead;                     // run after the death report
    EventList onDamaged;                  // run after every CustomDamage hit (the game's HUD hooks in here)
    // The melee blow: while the damage window is open, each object tagged `meleeTargetTag` within a ball
    // of `meleeReach` in front of the chest is struck once per opening of the window, through its first
    // behaviour with the argument-less operation `meleeHitOperation` (the game names its training targets'
    // hit here).
    float meleeReach = 0.9f;
    std::string meleeTargetTag = "Target";
    std::string meleeHitOperation = "Customhealth";

    static void reflect(TypeRegistry& r);

    // ---- state ----
    bool isGrounded() const { return isGrounded_; }
    // Airborne, or held by one of the game's actions below (take-downs, attacks, weapon use).
    bool isJumping() const { return isJumping_; }
    bool inAction() const { return actionHeld_; }
    bool hasMovementInput() const { return hasMovementInput_; }
    bool isDead() const { return isDead_; }
    float inputMagnitude() const { return inputMagnitude_; }
    // Whether it would run now: the toggle or the run key, and not walk-only.
    bool running() const;
    // The speed it moves at now with the stick held fully over (before its own time scale).
    float currentMaxSpeed() const;

    // ---- operations ----
    void TakeDamage(float amount);
    void AddHealth(float amount);
    void SetTimeScale(float scale);
    void SetLockMovement(bool on) { lockMovement = on; }
    void SetWalkOnly(bool on);
    bool ToggleWalkRun();
    bool SetRunning(bool on);
    // Standing up needs head room; false when refused.
    bool Crouch(bool on);
    bool ToggleCrouch() { return Crouch(!isCrouching); }
    // Only on the ground, unlocked, standing and alive; false when refused.
    bool Jump();
    void SetMovementInput(bool on) { movementInput = on; }

    // ---- the game's actions: each tests the name of the animator's current state on layer 0 (where it
    // names states), holds or lets go of the jumping flag and sets the graph's parameters. A failed
    // state test changes nothing at all. ----
    void SetKnockoutStart();
    void SetKnockoutEnd();
    void SetCounterKnockoutStart();
    void SetCounterKnockoutEnd();
    void SetCounterKnockout2Start();
    void SetCounterKnockout2End();
    void SetFiringStart(int shootId);
    void SetFiringStop();
    void SetMeleeAttack_Start(int meleeAttackId);
    void SetMeleeAttack_End();
    // The blow's damage window, opened and shut by the game as the swing's animation reaches it.
    void SetMeleeDamageWindow(bool open);
    bool meleeWindowOpen() const { return meleeWindow_; }
    void ThrowBladesAnimationStart(int throwAttackId);
    void ThrowBladesAnimationEnd();
    void W_SetEquipWeapon(int animationId);
    void W_SetDeEquipWeapon();
    void W_SetUseWeapon(bool isUsing, int weaponIndex);
    void W_SetReloadWeapon(int weaponIndex);
    void W_SetReloadWeapon_End(int weaponIndex);
    // A hit with the hit reaction: health down (as TakeDamage), recovery delay restarted, `onDamaged`
    // run, and the graph's "Recoil_ID" set to 1 (back to 0 once the animator has had a pass to see it).
    void CustomDamage(int amount);
    // The animator the controller feeds (on the object or the first one below it), or null.
    Animator* animator();

    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onUpdate() override;

  private:
    void findParts();
    void applyTimeScale();
    void freeze(bool on);
    void sampleInput();
    void checkGround();
    void turnToward(const glm::vec3& direction, float dt);
    void fitCapsule();
    bool headRoom() const;
    int groundMask() const;
    void recover(float dt);
    void feedAnimator();
    void die();
    void reportDeath();
    void holdAction(bool on);
    void setTakedown(int flag, bool on, int endState);
    void settleRecoil();
    void strikeInReach();
    static void reflectActions(TypeBuilder<ThirdPersonController>& t);

    // Links to the parts and services it works with: a copy finds its own.
    struct Links {
        Handle<Rigidbody> body;
        Handle<CapsuleCollider> capsule;
        Handle<Animator> animator;
        const AnimatorGraph* graph = nullptr;  // the graph `params` were read from
        std::uint8_t params = 0;               // which of our parameters that graph has
        float animatorSpeed = 1.f;             // the animator's own speed, before our time scale
        const Input* input = nullptr;          // the service the axis ids belong to
        int horizontalAxis = -1;
        int verticalAxis = -1;
        std::int64_t sampledFrame = -1;
        int meleeTag = -2;                       // -2: not looked up yet
        std::vector<Collider*> reach;            // the blow's overlap, reused
        std::vector<Handle<GameObject>> struck;  // struck since the window opened
    };
    FreshOnCopy<Links> links_;

    glm::vec3 move_{0.f};   // world direction times stick magnitude, flat
    float turnLeft_ = 0.f;  // radians still to turn toward the stick (the animator's Turn)
    float feet_ = 0.f;      // the capsule's bottom above the origin, as first found

    float appliedScale_ = 1.f;
    bool frozen_ = false;
    glm::vec3 heldVelocity_{0.f};  // the body's velocity at scale 1 while frozen

    bool jumpRequested_ = false;
    bool leftGround_ = false;
    float sinceJump_ = 0.f;
    glm::vec3 lastSet_{0.f};  // the flat velocity asked for at the last step
    float sinceDamage_ = std::numeric_limits<float>::infinity();
    bool runHeld_ = false;

    bool isGrounded_ = false;
    bool isJumping_ = false;
    bool hasMovementInput_ = false;
    bool isDead_ = false;
    float inputMagnitude_ = 0.f;
    bool actionHeld_ = false;           // the jumping flag as an action holds it
    std::int64_t recoilSetFrame_ = -1;  // the frame "Recoil_ID" went to 1; -1: not pending
    bool meleeWindow_ = false;
};

}  // namespace bc
