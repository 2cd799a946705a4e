#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/GameManager.h"
#include "game/player/PlayerScript.h"
#include "game/player/SpecialAttackZoneScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "tools/playbot/BotEvent.h"
#include "tools/playbot/BotTask.h"

namespace bc {

class PlayerWeaponObject;

// A player at the keyboard: each frame it looks at the world (positions, who is awake or dead, the
// health, the HUD) and answers only with device events posted to the Input service, the same ones a
// keyboard makes, so a recording of its run is a player's recording. It never calls a game operation.
class Playbot {
  public:
    struct Options {
        double gameSecondsLimit = 180.0;
        bool quiet = false;                            // no line per decision
        std::function<void(const BotEvent&)> onEvent;  // told what happens, as it happens
        std::function<void(double t)> afterFrame;      // after each frame, with the run's game time
        int level = 1;                                 // the build index played: a win unlocks the next
    };
    struct Verdict {
        bool won = false;
        std::string line;
    };

    Playbot(World& world, Input& input, const PreferencesStore& prefs, std::vector<BotTask> plan, Options o);

    // Frames of 1/60 s until the level ends one way or the other, or the time runs out.
    Verdict run();

    std::int64_t framesPlayed() const { return frames_; }

  private:
    static constexpr float kStickStep = 0.05f;  // the stick moves in steps: a smaller recording

    // What the bot sees.
    void look();
    Handle<Button> button(const char* path);
    static glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }
    glm::vec2 me() const;
    GameObject* enemy(const std::string& name) const { return world_.findIncludingInactive(name); }
    static bool dead(const GameObject* e);
    static bool awake(const GameObject* e);
    static int health(const GameObject* e);
    const PlayerWeaponObject* gun() const;
    int roundsLeft() const;
    bool free() const { return controller_->movementInput && !controller_->lockMovement; }
    bool sees(const GameObject& e) const;
    bool nearbyThreat(float within) const;

    // What the bot does: keys and the stick, as a keyboard would.
    void say(double t, const std::string& what);
    void tell(BotEvent e, double t) const;
    void tap(KeyCode k);
    void hold(KeyCode k, bool on, bool& held);
    void steer(glm::vec2 dir, float amount);
    static InputEvent axisEvent(int id, float v);
    void axes(glm::vec2 stick);  // "Horizontal" and "Vertical" as they are, in the stick's steps
    void stop() { steer({0.f, 0.f}, 0.f); }
    void crouch(bool on, double t);
    void firing(bool on, double t);
    bool walkTo(glm::vec2 to, float near, double t, float amount = 1.f);
    void nextWaypoint(double t);
    void nextTask(double t, const std::string& why);

    // Decisions.
    void decide(double t);
    void start(double t);
    void finish(double t);
    void takedown(const BotTask& task, double t);
    void equip(const BotTask& task, double t);
    void shoot(const BotTask& task, double t);
    bool reloadOrBareHands(double t);
    void fight(const BotTask& task, double t);
    void punch(GameObject* e, double t);
    // The mission's errands (PlaybotMissions.cpp): the opening's skip, conversations, walks, purchases,
    // crates, the bomb; the level's objective as its manager counts it.
    bool skipOpening(double t);
    void talk(const BotTask& task, double t);
    void collect(const BotTask& task, double t);
    void buy(const BotTask& task, double t);
    void carry(const BotTask& task, double t);
    void plant(const BotTask& task, double t);
    void stepDone(double t, const std::string& what);  // the decision line, the story's, the next task
    bool atLockGame(const BotTask& task, const std::string& done, double t);
    int counted() const;
    int required() const;
    bool objectiveMet() const;
    // Targets struck by hand (PlaybotStrikes.cpp): training targets, trees and breakable props.
    void strike(const BotTask& task, double t);
    void fell(const BotTask& task, double t);
    static bool defeated(const GameObject* target);
    static bool felled(const GameObject* e);
    // The heavier weapons (PlaybotWeaponTasks.cpp): rockets at vehicles, throwables, the flame weapon.
    void rocket(const BotTask& task, double t);
    void throwAt(const BotTask& task, double t);
    void flame(const BotTask& task, double t);
    bool face(glm::vec2 at, double t);
    static bool wrecked(const GameObject* e);
    // The lock games, read as their panels show them: the pin lock by its pick's mark and lamp
    // (PlaybotPinLock.cpp), the safe's dial by its lamp (PlaybotSafeDial.cpp), the wire trap by its clue
    // and the wires' colours (PlaybotWireTrap.cpp).
    void pickLock(const BotTask& task, double t);
    void sweepPick(const std::string& game, double t);
    void releaseLockKeys();
    void safe(const BotTask& task, double t);
    void wire(const BotTask& task, double t);

    // Rides (PlaybotRides.cpp): cars and the raft boarded, driven and paddled.
    void enter(const BotTask& task, double t);
    void drive(const BotTask& task, double t);
    void paddle(const BotTask& task, double t);
    bool walkRoute(const BotTask& task, double t);
    bool pressable(const char* path);
    float steerFor(const GameObject& vehicle, glm::vec2 to) const;
    void pace(float speed, float wanted, double t);

    // What happened in the frame just played: the targets that fell since the last.
    void watchTargets();
    void noticeFalls(double t);
    BotEvent::Cause causeOfFall(const GameObject* e) const;
    void tellOutcome(double t, bool won, const std::string& what) const;

    Verdict stuck(const std::string& why);
    Verdict verdict() const;
    static const char* kindName(BotTask::Kind k);

    World& world_;
    Input& input_;
    const PreferencesStore& prefs_;
    std::vector<BotTask> plan_;
    Options options_;
    int horizontal_ = -1;
    int vertical_ = -1;
    int sightMask_ = LayerMask::kEverything;

    Handle<GameObject> player_;
    Handle<ThirdPersonController> controller_;
    Handle<PlayerScript> script_;
    Handle<SpecialAttackZoneScript> zone_;
    Handle<GameManager> manager_;
    Handle<Button> introOk_;
    Handle<Button> takedown_;
    Handle<GameObject> complete_;
    Handle<GameObject> failed_;
    Handle<GameObject> controls_;
    struct Watched {
        Handle<GameObject> enemy;
        bool down = false;
    };
    std::vector<Watched> targets_;  // each enemy the plan names, once

    std::vector<KeyCode> release_;  // keys tapped this frame, let go the next
    glm::vec2 stick_{0.f};
    glm::vec2 pointerUp_{0.f};
    bool pointerPending_ = false;
    bool fire_ = false;
    bool plantHeld_ = false;
    bool started_ = false;
    bool outcome_ = false;
    bool outOfRounds_ = false;
    bool waitingNoted_ = false;
    bool fireTold_ = false;  // FireOpened told for the task
    std::size_t task_ = 0;
    std::size_t waypoint_ = 0;
    int step_ = 0;
    double stepAt_ = 0.0;
    double crouchAgain_ = 0.0;
    double punchAgain_ = 0.0;
    double reloadAgain_ = 0.0;
    double skipAgain_ = 0.0;
    double pageAgain_ = 0.0;
    float cashBefore_ = 0.f;
    int picksBefore_ = 0;  // the lock picks before a purchase
    struct LockPicking {
        // The keys held.
        bool left = false;
        bool right = false;
        bool turn = false;
        float lastX = 0.f;     // the pick's mark, last frame
        int stillFrames = 0;   // frames the mark has not moved
        float best = -1.f;     // the warmest lamp seen on this sweep
        float bestFrom = 0.f;  // where the pick first showed it
        float bestTo = 0.f;    // and last
        float aim = 0.f;       // the middle of the warmest stretch
    } lock_;
    double hitAt_ = 0.0;
    double fireSince_ = 0.0;
    int lastHealth_ = -1;
    glm::vec2 rideAt_{0.f};  // the vehicle's place the frame before (its speed)
    float rideSpeed_ = 0.f;
    bool handbrake_ = false;
    float closer_ = 0.f;  // a nearer range, once shots from the task's range did not land
    float bestDistance_ = 1e9f;
    double progressAt_ = 0.0;
    std::int64_t frames_ = 0;
    std::string lastAction_ = "none";
    std::string stuckReason_;
};

}  // namespace bc
