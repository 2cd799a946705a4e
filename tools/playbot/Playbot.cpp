/*
 * Plays a level by posting key, stick and pointer events into Input, and ends with a verdict of
 * won or failed. run() finds the scene objects, checks the plan against them, then repeats one
 * cycle per 1/60 s of game time: decide() posts input, the world advances a frame, and
 * noticeFalls() reports who went down. decide() hands the frame to the method for the current
 * task, which keeps its place in waypoint_, step_ and stepAt_ until nextTask() resets them. A
 * method that cannot go on writes stuckReason_, and the next decide() ends the run on it. The text
 * passed to say() is kept as well, for the failure message.
 */
#include "tools/playbot/Playbot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include <fmt/format.h>

#include "game/core/SavedKeys.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
#include "game/enemies/TankAI.h"
#include "game/missions/PropHealth.h"
#include "game/missions/ResourceCollectionItem.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace bc {

namespace {

// Compared with lastAction_ in firing(), so the log and that test must share this one text.
constexpr const char* kPressedAgain = "fire held without a shot: pressed again";
// An index into PlayerWeapons, and the value CurrentEquippedWeapon has with the pistol in hand.
constexpr int kPistol = 2;

}  // namespace

// The plan is held as the bot's own copy because reloadOrBareHands() inserts a task into it during
// the run.
Playbot::Playbot(World& world, Input& input, const PreferencesStore& prefs, std::vector<BotTask> plan,
                 Options o)
    : world_(world), input_(input), prefs_(prefs), plan_(std::move(plan)), options_(std::move(o)) {
    horizontal_ = input_.axisId("Horizontal");
    // Sight lines pass through colliders on the Ignore Raycast layer; colliders on the other
    // layers can stop them.
    sightMask_ = LayerMask::kEverything & ~LayerMask::of(LayerMask::nameToLayer(world_, "Ignore Raycast"));
    vertical_ = input_.axisId("Vertical");
}

Playbot::Verdict Playbot::run() {
    look();
    if (!player_ || !controller_ || !script_ || !manager_)
        return {false, fmt::format("bot: FAILED: level {} has no player or level manager", options_.level)};
    // Checked before the first frame because dead() takes a missing object for a fallen one: a
    // misspelt enemy would otherwise be skipped as already down. Tasks without a target, such as
    // Equip and Collect, pass.
    for (const BotTask& t : plan_) {
        if (!t.target.empty() && !world_.findIncludingInactive(t.target))
            return {false,
                    fmt::format("bot: FAILED: the plan names \"{}\", which the level lacks", t.target)};
    }
    watchTargets();
    // Times given to decide() and to the events count from here, whatever the world clock already
    // shows.
    const double start = world_.time().time();
    while (true) {
        const double t = world_.time().time() - start;
        if (t > options_.gameSecondsLimit) return stuck(fmt::format("{:.0f} s of game time passed", t));
        // decide() sets outcome_ before the frame is advanced, so the frame that ends the run is
        // still played, searched for falls and passed to afterFrame.
        if (outcome_) break;
        decide(t);
        world_.frame(1.f / 60.f);
        ++frames_;
        // The frame may have destroyed these objects, and decide() uses controller_ without
        // testing it, so this check has to come between the two.
        if (!player_ || !controller_ || !script_ || !manager_)
            return {false, "bot: FAILED: the player or the level manager is gone"};
        const double after = world_.time().time() - start;
        noticeFalls(after);
        if (options_.afterFrame) options_.afterFrame(after);
    }
    return verdict();
}

// ---- what the bot sees ----

void Playbot::look() {
    // The lookups include inactive objects because panels may be hidden at the start; decide()
    // later tests whether they are active. A panel or button that isn't found leaves an empty
    // handle, which its users test for.
    GameObject* p = world_.findIncludingInactive("Player");
    player_ = p;
    controller_ = p ? p->getComponent<ThirdPersonController>() : nullptr;
    script_ = p ? p->getComponent<PlayerScript>() : nullptr;
    // takedown() reads this zone's currentTarget to learn whom the take-down button is for.
    zone_ = script_ ? script_->saz : Handle<SpecialAttackZoneScript>{};
    GameObject* m = world_.findIncludingInactive("GameManager");
    manager_ = m ? m->getComponent<GameManager>() : nullptr;
    introOk_ = button("UIController/Tutorial_Intro_Panel/Ok");
    takedown_ = button("UIController/Controls/WeaponButtons/HH_SpecialAttack");
    complete_ = world_.findIncludingInactive("UIController/LevelCompletePanel");
    failed_ = world_.findIncludingInactive("UIController/LevelFailedPanel");
    controls_ = world_.findIncludingInactive("UIController/Controls");
}

Handle<Button> Playbot::button(const char* path) {
    GameObject* o = world_.findIncludingInactive(path);
    return o ? Handle<Button>(o->getComponent<Button>()) : Handle<Button>{};
}

glm::vec2 Playbot::me() const {
    return flat(player_->transform().position());
}

// Down: an enemy dead, a vehicle wrecked, a tree felled, a prop broken; anything else counts as down.
bool Playbot::dead(const GameObject* e) {
    // Null counts as down, so callers that return on dead(e) may use e freely afterwards.
    if (!e) return true;
    if (const auto* ai = e->getComponent<EnemyAI_Alternate>()) return ai->isDead;
    if (e->getComponent<TankAI>()) return wrecked(e);
    if (e->getComponent<ResourceCollectionItem>()) return felled(e);
    if (const auto* prop = e->getComponent<PropHealth>()) return prop->isDestroyed;
    return true;
}

// False for null and for targets without an enemy AI, so a true result also means the pointer can
// be used.
bool Playbot::awake(const GameObject* e) {
    const auto* ai = e ? e->getComponent<EnemyAI_Alternate>() : nullptr;
    return ai && ai->playerDetected && !ai->isDead;
}

int Playbot::health(const GameObject* e) {
    const auto* h = e ? e->getComponent<HealthManager>() : nullptr;
    return h ? h->health : 0;
}

const PlayerWeaponObject* Playbot::gun() const {
    // The list may be shorter than the pistol's index, and the slot itself may be empty; both give
    // null.
    if (!script_ || script_->PlayerWeapons.size() <= static_cast<std::size_t>(kPistol)) return nullptr;
    return script_->PlayerWeapons[kPistol].get();
}

// Magazine and reserve together: 4 loaded and 12 in reserve give 16. Zero therefore means that a
// reload can't help, and reloadOrBareHands() turns to fists.
int Playbot::roundsLeft() const {
    const PlayerWeaponObject* g = gun();
    return g ? g->RW_CurrentAmmo + g->RW_TotalAmmo : 0;
}

// Whether a straight line from the player's chest reaches the enemy without a wall in between (anything
// that moves on a body counts as seen: the enemy, or one standing in front of it).
bool Playbot::sees(const GameObject& e) const {
    PhysicsWorld* physics = world_.service<PhysicsWorld>();
    // Without a physics world nothing can block the view, so the target counts as seen.
    if (!physics) return true;
    // Both ends are raised above the objects' positions, so the line doesn't run along the ground.
    const glm::vec3 from = player_->transform().position() + glm::vec3(0.f, 1.3f, 0.f);
    const glm::vec3 to = e.transform().position() + glm::vec3(0.f, 1.2f, 0.f);
    RaycastHit hit;
    if (!physics->linecast(from, to, sightMask_, hit)) return true;
    // A hit without a rigidbody is taken for a wall.
    return hit.rigidbody != nullptr;
}

// Looks only at targets the plan names, so an alerted enemy outside the plan doesn't count as a
// threat here.
bool Playbot::nearbyThreat(float within) const {
    for (const BotTask& task : plan_) {
        const GameObject* e = task.target.empty() ? nullptr : world_.findIncludingInactive(task.target);
        if (awake(e) && glm::length(flat(e->transform().position()) - me()) < within) return true;
    }
    return false;
}

// ---- what the bot does: keys and the stick, as a keyboard would ----

void Playbot::say(double t, const std::string& what) {
    // Kept even when quiet, since verdict() prints it and firing() compares it.
    lastAction_ = what;
    if (!options_.quiet) std::printf("bot: %.1f s: %s\n", t, what.c_str());
}

// Time and counts are filled in here, at the moment of telling, so callers set only what belongs
// to their own kind of event.
void Playbot::tell(BotEvent e, double t) const {
    if (!options_.onEvent) return;
    e.time = t;
    e.counted = counted();
    e.of = required();
    options_.onEvent(e);
}

// The key goes down now and comes up at the start of the next decide(), so the game has one frame
// in which it is down.
void Playbot::tap(KeyCode k) {
    input_.post(InputEvent::keyDown(k));
    release_.push_back(k);
}

// Posts only on a change. `held` is the caller's record for this key and has to stay with the same
// key between calls.
void Playbot::hold(KeyCode k, bool on, bool& held) {
    if (on == held) return;
    held = on;
    input_.post(on ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
}

// The stick pushed toward a ground direction, as the camera's forward makes "up" of it.
void Playbot::steer(glm::vec2 dir, float amount) {
    // Projects the wanted direction on the camera's flattened forward f and right r. With the
    // camera looking along +X, f is (1, 0) and r is (0, -1), so walking toward +Z gives the stick
    // (-1, 0), a push to the left. With no camera, or one looking straight up or down, +Z serves
    // as forward.
    glm::vec2 stick(0.f);
    if (glm::length(dir) > 1e-4f && amount > 0.f) {
        glm::vec2 f(0.f, 1.f);
        if (const Camera* cam = Camera::main(world_)) {
            const glm::vec3 cf = cam->transform().forward();
            if (std::hypot(cf.x, cf.z) > 1e-3f) f = glm::normalize(glm::vec2(cf.x, cf.z));
        }
        const glm::vec2 r(f.y, -f.x);
        const glm::vec2 d = glm::normalize(dir) * amount;
        stick = {glm::dot(d, r), glm::dot(d, f)};
    }
    axes(stick);
}

void Playbot::axes(glm::vec2 stick) {
    // Rounding to steps keeps small changes of angle from posting an event on each frame. stick_
    // holds what was last posted, and only the axis that differs is sent.
    stick = glm::round(stick / kStickStep) * kStickStep;
    if (stick != stick_) {
        if (stick.x != stick_.x) input_.post(axisEvent(horizontal_, stick.x));
        if (stick.y != stick_.y) input_.post(axisEvent(vertical_, stick.y));
        stick_ = stick;
    }
}

InputEvent Playbot::axisEvent(int id, float v) {
    return v == 0.f ? InputEvent::axisCleared(id) : InputEvent::axisSet(id, v);
}

void Playbot::crouch(bool on, double t) {
    // C toggles the crouch, so it is pressed only when the state differs from the one wanted. The
    // 0.3 s pause gives the controller time to show the change; a second press before that would
    // undo the first.
    if (controller_->isCrouching == on || t < crouchAgain_) return;
    tap(KeyCode::C);
    crouchAgain_ = t + 0.3;
}

void Playbot::firing(bool on, double t) {
    // Only a release is posted here. fire_ is then false, so the next call with `on` presses the
    // key anew and starts another 0.6 s of waiting.
    if (on && fire_ && !script_->isFiring && t - fireSince_ > 0.6) {
        // Held and the gun does not fire (the press came as its button was being shown): again.
        hold(KeyCode::F, false, fire_);
        say(t, kPressedAgain);
        return;
    }
    const bool was = fire_;
    hold(KeyCode::F, on, fire_);
    if (on && !was) {
        fireSince_ = t;
        if (lastAction_ != kPressedAgain) say(t, fmt::format("fire held ({} rounds)", roundsLeft()));
    }
    if (!on && was) say(t, "fire released");
}

// Walks toward the point; true once within `near` of it. Stuck when nothing comes nearer for 6 s.
bool Playbot::walkTo(glm::vec2 to, float near, double t, float amount) {
    // Callers that stand still on purpose, as shoot() and punch() do, must refresh progressAt_
    // themselves, or the standing time counts toward the 6 s.
    const float d = glm::length(to - me());
    if (d <= near) {
        stop();
        progressAt_ = t;
        return true;
    }
    // Progress means at least 0.3 m nearer than the best so far: from a best of 5.0 m, 4.8 m
    // doesn't restart the clock and 4.6 m does. Swaying in front of an obstacle is therefore not
    // taken for walking.
    if (d < bestDistance_ - 0.3f) {
        bestDistance_ = d;
        progressAt_ = t;
    } else if (t - progressAt_ > 6.0 && free()) {
        stuckReason_ = fmt::format("no nearer to ({:.1f}, {:.1f}) for 6 s", to.x, to.y);
    }
    steer(to - me(), amount);
    return false;
}

void Playbot::nextWaypoint(double t) {
    ++waypoint_;
    // Larger than distances in a level, so the first step toward the new point counts as progress.
    bestDistance_ = 1e9f;
    progressAt_ = t;
}

// Clears what belongs to one task. Anything new that a task method remembers per task needs a
// reset here, or the next task inherits it.
void Playbot::nextTask(double t, const std::string& why) {
    say(t, why);
    ++task_;
    waypoint_ = 0;
    step_ = 0;
    stepAt_ = t;
    bestDistance_ = 1e9f;
    progressAt_ = t;
    closer_ = 0.f;
    // Makes shoot() read its first health value as a change, which starts the clock for shots
    // without a hit afresh.
    lastHealth_ = -1;
    fireTold_ = false;
}

// ---- decisions ----

void Playbot::decide(double t) {
    // Keys tapped in the last frame come up before anything else, so a return further down can't
    // leave one pressed. The pointer's release follows in the same way and completes the click
    // begun in equip().
    for (KeyCode k : release_)
        input_.post(InputEvent::keyUp(k));
    release_.clear();
    if (pointerPending_) {
        input_.post(InputEvent::pointerUp(Input::kMousePointer, pointerUp_));
        pointerPending_ = false;
    }

    // Tested before death and failure, so a completed level stands even if the player is dead in
    // the same frame.
    if (complete_ && complete_->activeInHierarchy()) {
        outcome_ = true;
        say(t, "the level-complete panel shows");
        tellOutcome(t, true, "the level-complete panel");
        return;
    }
    // The reason is recorded as well as the outcome, because verdict() takes a run with a reason
    // for a failed one.
    if (controller_->isDead() || (failed_ && failed_->activeInHierarchy())) {
        outcome_ = true;
        stuckReason_ = controller_->isDead() ? "the player died" : "the level-failed panel shows";
        tellOutcome(t, false, controller_->isDead() ? "the player died" : "the level-failed panel");
        return;
    }
    if (!started_) {
        start(t);
        return;
    }
    // Holds only until the first task has moved on by a waypoint or step, or half a second after
    // Start has passed.
    if (t - stepAt_ < 0.5 && task_ == 0 && waypoint_ == 0 && step_ == 0) return;  // the panel closes
    // Reasons written by a task method in the last frame end the run here.
    if (!stuckReason_.empty()) {
        outcome_ = true;
        return;
    }
    if (task_ >= plan_.size()) {
        finish(t);
        return;
    }
    const BotTask& task = plan_[task_];
    // Counted from stepAt_, which some methods set again at each step, so for those the limit
    // applies to a step and not to the whole task.
    if (t - stepAt_ > 60.0) {
        stuckReason_ = "the task took more than 60 s";
        return;
    }
    // A new kind needs a case here; without one the bot would do nothing until the 60 s limit.
    switch (task.kind) {
        case BotTask::Kind::Takedown:
            takedown(task, t);
            break;
        case BotTask::Kind::Equip:
            equip(task, t);
            break;
        case BotTask::Kind::Shoot:
            shoot(task, t);
            break;
        case BotTask::Kind::Fight:
            fight(task, t);
            break;
        case BotTask::Kind::Strike:
            strike(task, t);
            break;
        case BotTask::Kind::Talk:
            talk(task, t);
            break;
        case BotTask::Kind::Collect:
            collect(task, t);
            break;
        case BotTask::Kind::Buy:
            buy(task, t);
            break;
        case BotTask::Kind::PickLock:
            pickLock(task, t);
            break;
        case BotTask::Kind::Rocket:
            rocket(task, t);
            break;
        case BotTask::Kind::Plant:
            plant(task, t);
            break;
        case BotTask::Kind::Fell:
            fell(task, t);
            break;
        case BotTask::Kind::Carry:
            carry(task, t);
            break;
        case BotTask::Kind::Safe:
            safe(task, t);
            break;
        case BotTask::Kind::Throw:
            throwAt(task, t);
            break;
        case BotTask::Kind::Wire:
            wire(task, t);
            break;
        case BotTask::Kind::Flame:
            flame(task, t);
            break;
        case BotTask::Kind::Enter:
            enter(task, t);
            break;
        case BotTask::Kind::Drive:
            drive(task, t);
            break;
        case BotTask::Kind::Paddle:
            paddle(task, t);
            break;
    }
}

// The intro panel: Start once it takes a press.
void Playbot::start(double t) {
    // While skipOpening() reports true, the frame is its own and the Start button waits.
    if (skipOpening(t)) return;
    if (!introOk_ || !introOk_->isInteractable()) return;
    tap(KeyCode::Return);
    say(t, "intro: Start (Return)");
    tell(BotEvent(BotEvent::Kind::Started), t);
    started_ = true;
    // Starts the half second that decide() waits before the first task.
    stepAt_ = t;
}

// The plan done: hands off, waiting for the outcome panel.
void Playbot::finish(double t) {
    // Runs on each frame after the last task, so the stick, fire key and crouch are brought to
    // rest even when the last task left them in use.
    stop();
    firing(false, t);
    crouch(false, t);
    if (!waitingNoted_) {
        say(t, fmt::format("plan done, {} of {} counted: waiting for the outcome", counted(), required()));
        waitingNoted_ = true;
    }
    // A closing cutscene (the bomb's) may run a while before the panel.
    if (t - stepAt_ > 30.0) stuckReason_ = "the plan is done and no outcome came";
}

// Along the route (crouched from its crouch point), to a spot behind the target, then nearer until the
// take-down button shows for it; then E, and hands off until the move is over.
void Playbot::takedown(const BotTask& task, double t) {
    // step_ is 0 on the way and behind the target, 2 while the move runs, and 3 once the enemy has
    // noticed the player.
    GameObject* e = enemy(task.target);
    if (dead(e)) {
        crouch(false, t);
        // The victim may be dead before the move is over; the next task waits until the player is
        // free() to act on its keys.
        if (free()) nextTask(t, fmt::format("{} is down", task.target));
        return;
    }
    // Only the approach can be spoiled like this; once E is pressed, step_ is 2 and being noticed
    // changes nothing.
    if (awake(e) && step_ == 0) {
        say(t, fmt::format("{} saw the player: fighting instead", task.target));
        step_ = 3;
    }
    if (step_ == 3) {  // seen: a fair fight
        crouch(false, t);
        punch(e, t);
        return;
    }
    if (step_ == 2) {  // the move runs: wait for the victim to fall
        stop();
        if (t - stepAt_ > 8.0) stuckReason_ = "the take-down began and its victim never fell";
        return;
    }
    if (waypoint_ < task.route.size()) {
        // With crouchFrom 1, waypoint 0 is walked upright and the rest crouched; with 0 the whole
        // route is crouched.
        crouch(static_cast<int>(waypoint_) >= task.crouchFrom, t);
        if (walkTo(task.route[waypoint_], 0.35f, t)) nextWaypoint(t);
        return;
    }
    crouch(true, t);
    const glm::vec2 at = flat(e->transform().position());
    // The button alone isn't enough: the zone must hold this very enemy, or E would take down a
    // neighbour.
    const bool offered = takedown_ && takedown_->isInteractable() && zone_ && zone_->currentTarget.get() == e;
    if (offered && controller_->isCrouching) {
        stop();
        tap(KeyCode::E);
        say(t, fmt::format("take-down of {}", task.target));
        BotEvent begun(BotEvent::Kind::TakedownBegun);
        begun.who = task.target;
        tell(begun, t);
        // causeOfFall() reads this step to tell the fall as a take-down.
        step_ = 2;
        stepAt_ = t;
        return;
    }
    // Arriving refreshes the progress clock, so a button that never shows here is ended by
    // decide()'s 60 s limit. The nudge comes after walkTo() because that call has just centred the
    // stick.
    if (walkTo(at, 0.9f, t, 0.6f)) {
        // Close and no button: a nudge toward the body, the zone sits half a metre ahead.
        steer(at - me(), 0.3f);
    }
}

// As a player does it: the weapons panel (I), or the throwables' (O) for a throwable, then a click on the
// weapon's item button.
void Playbot::equip(const BotTask& task, double t) {
    stop();
    // Step 0 opens the panel, step 1 clicks the item, and step 2 waits for the weapon. An index
    // without a weapon leaves w null and ends in step 1 with an "Item ?" that isn't found.
    const std::size_t index = static_cast<std::size_t>(task.weapon);
    const PlayerWeaponObject* w =
        index < script_->PlayerWeapons.size() ? script_->PlayerWeapons[index].get() : nullptr;
    using Type = PlayerWeaponObject::WeaponType;
    const bool throwable = w && w->W_Type == Type::ThrowableWeapon;
    if (step_ == 0) {
        tap(throwable ? KeyCode::O : KeyCode::I);
        say(t, throwable ? "throwables panel (O)" : "weapons panel (I)");
        step_ = 1;
        stepAt_ = t;
        return;
    }
    if (step_ == 1) {
        // Gives the panel half a second to open before its item's place on the screen is read.
        if (t - stepAt_ < 0.5) return;
        const std::string item = "Item " + (w ? w->gameObject().name() : std::string("?"));
        GameObject* o = world_.findIncludingInactive(
            std::string("UIController/Controls/WeaponPanels/") +
            (throwable ? "WS_Throwable/WS_T_IC/" : "WS_MeleeRanged/WS_MR_IC/") + item);
        // An item that is hidden or has no area on the screen can't be clicked, so the run stops
        // with its name.
        const RectTransform* r = o && o->activeInHierarchy() ? o->getComponent<RectTransform>() : nullptr;
        if (!r || r->screenRect().empty()) {
            stuckReason_ = fmt::format("the weapons panel shows no \"{}\"", item);
            return;
        }
        // Greyed out while the weapon in hand reloads: the click waits for it.
        const Button* b = o->getComponent<Button>();
        if (b && !b->isInteractable()) {
            if (t - stepAt_ > 5.0) stuckReason_ = fmt::format("\"{}\" stayed greyed out", item);
            return;
        }
        const glm::vec2 at = r->screenRect().center();
        // Only the press goes out now; decide() posts the release one frame later at the same
        // point.
        input_.post(InputEvent::pointerDown(Input::kMousePointer, at));
        pointerUp_ = at;
        pointerPending_ = true;
        say(t, fmt::format("click \"{}\" at ({:.0f}, {:.0f})", item, at.x, at.y));
        step_ = 2;
        stepAt_ = t;
        return;
    }
    const bool ranged = w && w->W_Type == Type::RangedWeapon;
    // Throwables are tracked in a field of their own. A ranged weapon must also be able to shoot,
    // so that the task after this one doesn't press fire too early.
    const bool ready = throwable
                           ? script_->CurrentEquippedThrowableWeapon == task.weapon
                           : script_->CurrentEquippedWeapon == task.weapon && (!ranged || script_->CanShoot);
    if (ready && free()) {
        BotEvent inHand(BotEvent::Kind::WeaponReady);
        inHand.weapon = task.weapon;
        inHand.rounds = task.weapon == kPistol ? roundsLeft() : 0;
        if (w) inHand.what = w->gameObject().name();
        tell(inHand, t);
        nextTask(t, fmt::format("weapon {} in hand", task.weapon));
    } else if (t - stepAt_ > 5.0) {
        stuckReason_ = fmt::format("weapon {} never came to hand", task.weapon);
    }
}

// The route while the target is far or out of sight; then stand and hold fire (the player turns to the
// nearest enemy in sight). Out of rounds: bare hands and fists.
void Playbot::shoot(const BotTask& task, double t) {
    GameObject* e = enemy(task.target);
    if (dead(e)) {
        firing(false, t);
        nextTask(t, fmt::format("{} is down", task.target));
        return;
    }
    // nextTask() doesn't clear this flag, so it carries over into later Shoot tasks, which are
    // then fought with fists. The route is still walked first, unless an alerted target is within
    // 4 m.
    if (outOfRounds_) {
        firing(false, t);
        if (waypoint_ < task.route.size() && !nearbyThreat(4.f)) {
            if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
            return;
        }
        punch(e, t);
        return;
    }
    // Must return at once on true: the call may have inserted into plan_, and `task` is a
    // reference into that vector.
    if (reloadOrBareHands(t)) return;
    const glm::vec2 at = flat(e->transform().position());
    const float d = glm::length(at - me());
    // closer_ replaces the task's range once shots have failed from further away.
    const bool inView = d <= (closer_ > 0.f ? closer_ : task.range) && sees(*e);
    // The player turns to the nearest enemy in sight while fire is held: one at arm's length goes first.
    const bool fire = inView || nearbyThreat(6.f);
    firing(fire, t);
    // Tied to inView and not just to fire, since fire may be held for another enemy close by. Told
    // once per task.
    if (fire && inView && !fireTold_) {
        BotEvent opened(BotEvent::Kind::FireOpened);
        opened.who = task.target;
        opened.rounds = roundsLeft();
        tell(opened, t);
        fireTold_ = true;
    }
    if (fire) {
        stop();
        // Standing to shoot is not being stuck, so walkTo()'s clock is kept fresh.
        progressAt_ = t;
        if (health(e) != lastHealth_) {
            lastHealth_ = health(e);
            hitAt_ = t;
        } else if (inView && t - hitAt_ > 8.0) {
            // Fire held on a target that takes no hits: closer.
            closer_ = std::max(3.f, d - 4.f);
            // A target at 13 m sets closer_ to 9, so the bot walks on until it is within 9 m. At 5
            // m the floor of 3 applies. The clock restarts to give the new distance its own 8 s.
            hitAt_ = t;
            say(t, fmt::format("{} takes no hits from {:.1f} m: closer", task.target, d));
        }
        return;
    }
    // Time without a view of the target doesn't count as firing without a hit.
    hitAt_ = t;
    if (waypoint_ < task.route.size()) {
        if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
        return;
    }
    walkTo(at, 2.f, t);  // the route's end and still out of view: toward the target
}

// An empty magazine is reloaded; no rounds at all puts the bare hands in the plan before this task.
// True when this frame went to either.
bool Playbot::reloadOrBareHands(double t) {
    // Asked only with the pistol in hand, so the Equip task isn't inserted again once the hands
    // are bare.
    if (roundsLeft() == 0 && script_->CurrentEquippedWeapon == kPistol) {
        firing(false, t);
        say(t, "out of rounds: bare hands from the weapons panel");
        outOfRounds_ = true;
        BotTask hands;
        hands.kind = BotTask::Kind::Equip;
        hands.weapon = 0;
        // This task again once the hands are drawn (the insertion moves it one on).
        plan_.insert(plan_.begin() + static_cast<std::ptrdiff_t>(task_), hands);
        // task_ now points at the inserted Equip, which must begin at its first step. With Shoot
        // at index 3, Equip takes 3 and Shoot moves to 4, where nextTask() arrives and walks its
        // route from the beginning.
        step_ = 0;
        stepAt_ = t;
        return true;
    }
    const PlayerWeaponObject* g = gun();
    // Without a gun, with rounds still loaded, or with nothing in reserve there is nothing to
    // reload, and shoot() carries on.
    if (!g || g->RW_CurrentAmmo != 0 || g->RW_TotalAmmo <= 0) return false;
    firing(false, t);
    // R is pressed at most once in 2 s, while true is returned on each frame until the magazine is
    // filled, so fire stays released.
    if (t > reloadAgain_) {
        tap(KeyCode::R);
        say(t, fmt::format("reload ({} in reserve)", g->RW_TotalAmmo));
        reloadAgain_ = t + 2.0;
    }
    return true;
}

void Playbot::fight(const BotTask& task, double t) {
    GameObject* e = enemy(task.target);
    if (dead(e)) {
        nextTask(t, fmt::format("{} is down", task.target));
        return;
    }
    // The whole route comes before the first punch; an empty one goes straight to the enemy.
    if (waypoint_ < task.route.size()) {
        if (walkTo(task.route[waypoint_], 0.5f, t)) nextWaypoint(t);
        return;
    }
    punch(e, t);
}

// Fists: walk up to the enemy and punch (J) while in reach; the controller turns to it.
void Playbot::punch(GameObject* e, double t) {
    const glm::vec2 at = flat(e->transform().position());
    const float d = glm::length(at - me());
    // Beyond reach, walkTo() steers and watches for a walk that gets nowhere.
    if (d > 1.5f) {
        walkTo(at, 1.4f, t);
        return;
    }
    stop();
    progressAt_ = t;
    // At least 0.7 s lies between punches, and none is thrown while the player is busy with
    // another move.
    if (t > punchAgain_ && free()) {
        tap(KeyCode::J);
        say(t, fmt::format("punch {} ({} health)", e->name(), health(e)));
        punchAgain_ = t + 0.7;
    }
}

// ---- what happened ----

void Playbot::watchTargets() {
    targets_.clear();
    for (const BotTask& task : plan_) {
        GameObject* e = task.target.empty() ? nullptr : world_.findIncludingInactive(task.target);
        // Several tasks may name the same object, as the three throws at one boss do; it is
        // watched once, so its fall is told once.
        const bool listed = std::any_of(targets_.begin(), targets_.end(),
                                        [e](const Watched& w) { return w.enemy.get() == e; });
        // Targets dead() knows no state for, such as talk zones, are entered as down already and
        // so never told as fallen.
        if (e && !listed) targets_.push_back({Handle<GameObject>(e), dead(e)});
    }
}

void Playbot::noticeFalls(double t) {
    for (Watched& w : targets_) {
        // `down` is never taken back, so each target is told at most once. One that has vanished
        // counts as fallen too, under the name "an enemy".
        if (w.down || !dead(w.enemy.get())) continue;
        w.down = true;
        BotEvent fell(BotEvent::Kind::EnemyDown);
        fell.who = w.enemy ? w.enemy->name() : "an enemy";
        fell.cause = causeOfFall(w.enemy.get());
        tell(fell, t);
    }
}

// The take-down the bot began on it, else the weapon in the player's hand.
BotEvent::Cause Playbot::causeOfFall(const GameObject* e) const {
    // Called after the frame and before the next decide(), so task_ and step_ still describe what
    // the bot was doing when the target fell. The begun take-down is tested first, then what the
    // target is, then the kind of task running.
    if (task_ < plan_.size()) {
        const BotTask& task = plan_[task_];
        if (task.kind == BotTask::Kind::Takedown && step_ == 2 && enemy(task.target) == e)
            return BotEvent::Cause::Takedown;
    }
    if (e && e->getComponent<TankAI>()) return BotEvent::Cause::Wrecked;
    if (e && e->getComponent<ResourceCollectionItem>()) return BotEvent::Cause::Felled;
    if (e && e->getComponent<PropHealth>()) return BotEvent::Cause::Broken;
    if (task_ < plan_.size() && plan_[task_].kind == BotTask::Kind::Flame) return BotEvent::Cause::Burned;
    if (task_ < plan_.size() && plan_[task_].kind == BotTask::Kind::Throw) return BotEvent::Cause::Thrown;
    // Any weapon in hand other than the pistol is told as fists.
    return script_->CurrentEquippedWeapon == kPistol ? BotEvent::Cause::Gun : BotEvent::Cause::Fists;
}

void Playbot::tellOutcome(double t, bool won, const std::string& what) const {
    BotEvent end(BotEvent::Kind::Outcome);
    end.won = won;
    end.what = what;
    end.unlocked = prefs_.getInt("LevelsUnlocked", 0);
    tell(end, t);
}

Playbot::Verdict Playbot::stuck(const std::string& why) {
    stuckReason_ = why;
    return verdict();
}

Playbot::Verdict Playbot::verdict() const {
    // A win needs the panel, no recorded reason, the objective met and the right number of levels
    // unlocked. Completing level 4 must leave LevelsUnlocked at 5; for the last level any value up
    // to kLastLevel will do.
    const int kills = counted();
    const int unlocked = prefs_.getInt("LevelsUnlocked", 0);
    const bool complete = complete_ && complete_->activeInHierarchy();
    // A win opens the next level; after the last there is none to open.
    const bool opened = options_.level >= SavedKeys::kLastLevel ? unlocked <= SavedKeys::kLastLevel
                                                                : unlocked == options_.level + 1;
    if (complete && stuckReason_.empty() && objectiveMet() && opened)
        return {true, fmt::format("bot: WON: level complete at {:.1f} s, {} of {} counted, LevelsUnlocked {}",
                                  world_.time().time(), kills, required(), unlocked)};
    const glm::vec2 p = me();
    std::string where = "the plan's end";
    if (task_ < plan_.size()) {
        // Numbered from 1, with an inserted bare-hands task counted in, so numbers after it are
        // one higher than in the route.
        const BotTask& task = plan_[task_];
        where = fmt::format("task {} ({}{})", task_ + 1, kindName(task.kind),
                            task.target.empty() ? "" : " " + task.target);
        if (waypoint_ < task.route.size())
            where += fmt::format(", waypoint {} ({:.1f}, {:.1f})", waypoint_ + 1, task.route[waypoint_].x,
                                 task.route[waypoint_].y);
    }
    return {
        false,
        fmt::format("bot: FAILED: {}{}; at ({:.1f}, {:.1f}), health {:.0f}, {}; last action: {}; {} of "
                    "{} counted, LevelsUnlocked {}",
                    stuckReason_.empty() ? "no outcome" : stuckReason_, complete ? " (complete shown)" : "",
                    p.x, p.y, controller_->currentHealth, where, lastAction_, kills, required(), unlocked)};
}

// Names for the failure message only; a new kind without a case here reads "?".
const char* Playbot::kindName(BotTask::Kind k) {
    switch (k) {
        case BotTask::Kind::Takedown:
            return "take-down";
        case BotTask::Kind::Equip:
            return "equip";
        case BotTask::Kind::Shoot:
            return "shoot";
        case BotTask::Kind::Fight:
            return "fight";
        case BotTask::Kind::Strike:
            return "strike";
        case BotTask::Kind::Talk:
            return "talk";
        case BotTask::Kind::Collect:
            return "collect";
        case BotTask::Kind::Buy:
            return "buy";
        case BotTask::Kind::PickLock:
            return "pick lock";
        case BotTask::Kind::Rocket:
            return "rocket";
        case BotTask::Kind::Plant:
            return "plant";
        case BotTask::Kind::Fell:
            return "fell";
        case BotTask::Kind::Carry:
            return "carry";
        case BotTask::Kind::Safe:
            return "safe";
        case BotTask::Kind::Throw:
            return "throw";
        case BotTask::Kind::Wire:
            return "wire";
        case BotTask::Kind::Flame:
            return "flame";
        case BotTask::Kind::Enter:
            return "get in";
        case BotTask::Kind::Drive:
            return "drive";
        case BotTask::Kind::Paddle:
            return "paddle";
    }
    return "?";
}

}  // namespace bc
