/*
 * Drives a character's rigid body from player input and keeps its health, crouch, jump and death.
 * onUpdate reads the keys and heals; onPhysicsStep turns the stick and any waiting jump into a
 * velocity. applyTimeScale comes first in both, because the body's velocity already carries
 * appliedScale_ and must be rescaled before it is used. links_ holds the components found by
 * findParts and animator(), with the values looked up from them.
 */
#include "packages/character/ThirdPersonController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <spdlog/spdlog.h>

#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr float kStill = 0.01f;         // stick values below this count as no input
constexpr float kCapsuleRadius = 0.3f;  // the capsule added to an object that has none
constexpr float kGroundProbe = 0.08f;   // how far below the feet still counts as standing
constexpr float kProbeShrink = 0.9f;    // probe balls a little thinner than the capsule, to miss walls
constexpr float kLandingGrace = 0.2f;   // a jump that never left the ground has landed after this
constexpr float kMaxFriction = 0.5f;    // the most ground friction given back, as a friction coefficient

// One bit per parameter, joined in links_.params to say which of them the bound graph has.
enum AnimatorParam : std::uint8_t { kForward = 1, kTurn = 2, kOnGround = 4, kCrouch = 8, kDead = 16 };

// Parameter names hashed once.
struct ParamIds {
    int forward = Animator::parameterId("Forward");
    int turn = Animator::parameterId("Turn");
    int onGround = Animator::parameterId("OnGround");
    int crouch = Animator::parameterId("Crouch");
    int dead = Animator::parameterId("Dead");
};
const ParamIds& ids() {
    // Built at the first call, so nothing is hashed during static initialisation.
    static const ParamIds p;
    return p;
}

float flatLength(const glm::vec3& v) {
    return std::hypot(v.x, v.z);
}

}  // namespace

void ThirdPersonController::reflect(TypeRegistry& r) {
    using T = ThirdPersonController;
    auto t = r.add<T>();
    t.field<&T::currentHealth>("currentHealth")
        .field<&T::maxHealth>("maxHealth")
        .field<&T::walkSpeed>("walkSpeed")
        .field<&T::runSpeed>("runSpeed")
        .field<&T::crouchSpeed>("crouchSpeed")
        .field<&T::turnSpeed>("turnSpeed")
        .field<&T::jumpHeight>("jumpHeight")
        .field<&T::isRunning>("isRunning")
        .field<&T::walkOnly>("walkOnly")
        .field<&T::lockMovement>("lockMovement")
        .field<&T::movementInput>("movementInput")
        .field<&T::isCrouching>("isCrouching")
        .field<&T::healthRecoveryDelay>("healthRecoveryDelay")
        .field<&T::healthRecoveryRate>("healthRecoveryRate")
        .field<&T::timeScale>("timeScale")
        .field<&T::standingHeight>("standingHeight")
        .field<&T::crouchHeight>("crouchHeight")
        .field<&T::groundLayers>("groundLayers")
        .field<&T::deathReportObject>("deathReportObject")
        .field<&T::deathReportOperation>("deathReportOperation")
        .field<&T::deathReportDelay>("deathReportDelay")
        .field<&T::jumpKey>("jumpKey")
        .field<&T::crouchKey>("crouchKey")
        .field<&T::runKey>("runKey")
        .field<&T::onDead>("onDead")
        .field<&T::onDamaged>("onDamaged")
        .field<&T::meleeReach>("meleeReach")
        .field<&T::meleeTargetTag>("meleeTargetTag")
        .field<&T::meleeHitOperation>("meleeHitOperation")
        // State, shown live by the inspector; the controller writes these itself.
        .field<&T::isGrounded_>("isGrounded")
        .field<&T::isJumping_>("isJumping")
        .field<&T::hasMovementInput_>("hasMovementInput")
        .field<&T::isDead_>("isDead")
        .field<&T::inputMagnitude_>("inputMagnitude")
        .field<&T::actionHeld_>("inAction")
        .op<&T::TakeDamage>("TakeDamage")
        .op<&T::AddHealth>("AddHealth")
        .op<&T::SetTimeScale>("SetTimeScale")
        .op<&T::SetLockMovement>("SetLockMovement")
        .op<&T::SetWalkOnly>("SetWalkOnly")
        .op<&T::ToggleWalkRun>("ToggleWalkRun")
        .op<&T::SetRunning>("SetRunning")
        .op<&T::Crouch>("Crouch")
        .op<&T::ToggleCrouch>("ToggleCrouch")
        .op<&T::Jump>("Jump")
        .op<&T::SetMovementInput>("SetMovementInput");
    reflectActions(t);
}

// ---- state ----

bool ThirdPersonController::running() const {
    // walkOnly beats both the running switch and the held key.
    return !walkOnly && (isRunning || runHeld_);
}

float ThirdPersonController::currentMaxSpeed() const {
    if (isCrouching) return crouchSpeed;
    return running() ? runSpeed : walkSpeed;
}

// ---- operations ----

void ThirdPersonController::TakeDamage(float amount) {
    // A hit on a dead body changes nothing: the death was reported once.
    if (isDead_ || !(amount > 0.f)) return;
    // Stops at zero: 30 damage on 20 health leaves 0.
    currentHealth = std::max(0.f, currentHealth - amount);
    // Each hit starts the recovery delay over.
    sinceDamage_ = 0.f;
    // While detached the death waits: onUpdate finds the health at zero and calls die() then.
    if (currentHealth <= 0.f && attached()) die();
}

void ThirdPersonController::AddHealth(float amount) {
    // The negated comparison turns away NaN along with zero and negative amounts.
    if (isDead_ || !(amount > 0.f)) return;
    currentHealth = std::min(maxHealth, currentHealth + amount);
}

void ThirdPersonController::SetTimeScale(float scale) {
    timeScale = scale;
    if (attached()) applyTimeScale();
}

void ThirdPersonController::SetWalkOnly(bool on) {
    walkOnly = on;
    // Running is switched off for good here: clearing walkOnly later does not bring it back.
    if (on) isRunning = false;
}

bool ThirdPersonController::ToggleWalkRun() {
    return SetRunning(!isRunning);
}

bool ThirdPersonController::SetRunning(bool on) {
    if (on && walkOnly) return false;
    isRunning = on;
    return true;
}

bool ThirdPersonController::Crouch(bool on) {
    if (isDead_) return false;
    if (on == isCrouching) return true;
    // Standing up needs room overhead. When refused, the character stays crouched and the caller
    // gets false.
    if (!on && attached() && !headRoom()) return false;
    isCrouching = on;
    if (attached()) fitCapsule();
    return true;
}

bool ThirdPersonController::Jump() {
    if (isDead_ || lockMovement || isCrouching || !isGrounded_ || isJumping_ || !(timeScale > 0.f))
        return false;
    // Only a request: the next physics step that moves the body turns it into upward speed.
    // isJumping_ goes up at once, so a second call before that step is refused.
    jumpRequested_ = true;
    isJumping_ = true;
    leftGround_ = false;
    sinceJump_ = 0.f;
    return true;
}

// ---- lifecycle ----

void ThirdPersonController::onCreate() {
    findParts();
}

void ThirdPersonController::onStart() {
    // Looks again if either part has gone since onCreate; fitCapsule needs the capsule and feet_.
    if (!links_.body || !links_.capsule) findParts();
    fitCapsule();
    applyTimeScale();
}

void ThirdPersonController::onDisable() {
    // Switched off, it lets go: the body runs at the game's pace and keeps no stick velocity.
    if (frozen_) freeze(false);
    // From here the body counts as running at normal pace. Switched on again with timeScale 0.5,
    // applyTimeScale sees the difference and scales it anew.
    appliedScale_ = 1.f;
    lastSet_ = glm::vec3(0.f);
    if (Rigidbody* rb = links_.body.get(); rb && !rb->destroying()) {
        const glm::vec3 v = rb->velocity();
        // The vertical speed is kept, so a character switched off in mid-air goes on falling.
        rb->setVelocity({0.f, v.y, 0.f});
    }
    if (Animator* a = links_.animator.get(); a && !a->destroying()) a->speed = links_.animatorSpeed;
}

void ThirdPersonController::findParts() {
    GameObject& o = gameObject();
    Rigidbody* rb = o.getComponent<Rigidbody>();
    if (!rb) rb = &o.addComponent<Rigidbody>();
    // Physics must not tip the body over; turnToward does the turning.
    rb->freezeRotation = true;
    links_.body = rb;

    CapsuleCollider* cap = o.getComponent<CapsuleCollider>();
    if (!cap) {
        cap = &o.addComponent<CapsuleCollider>();
        cap->radius = kCapsuleRadius;
        cap->height = standingHeight;
        cap->center = {0.f, standingHeight * 0.5f, 0.f};
    }
    // The capsule's lowest point, relative to the object. A capsule is never shorter than its two
    // end balls, hence the max. Height 1.8, radius 0.3 and centre 0.9 give feet at 0. fitCapsule
    // builds on this value, so it is taken before any resizing.
    feet_ = cap->center.y - std::max(cap->height, 2.f * cap->radius) * 0.5f;
    links_.capsule = cap;
}

void ThirdPersonController::fitCapsule() {
    CapsuleCollider* cap = links_.capsule.get();
    if (!cap) return;
    const float h = isCrouching ? crouchHeight : standingHeight;
    if (cap->height == h) return;
    // The feet stay where they are; the head comes down.
    cap->height = h;
    // With the feet at 0, a height of 1.8 puts the centre at 0.9 and a height of 1.0 puts it at
    // 0.5.
    cap->center.y = feet_ + std::max(h, 2.f * cap->radius) * 0.5f;
}

// ---- time scale ----

void ThirdPersonController::applyTimeScale() {
    // Negative values and NaN become 0 in the field itself, which means frozen.
    if (!(timeScale >= 0.f)) timeScale = 0.f;
    const float s = timeScale;
    if (s != appliedScale_) {
        Rigidbody* rb = links_.body.get();
        if (s == 0.f) {
            // Held as the velocity at scale 1: 2 m/s at scale 0.5 is kept as 4, and resuming at
            // 0.25 gives 1. It must be read before the body is frozen.
            if (rb && appliedScale_ > 0.f) heldVelocity_ = rb->velocity() / appliedScale_;
            freeze(true);
        } else if (rb) {
            // Slowing time slows every speed alike: the fall goes on at its new pace.
            const glm::vec3 unit = frozen_ ? heldVelocity_ : rb->velocity() / appliedScale_;
            if (frozen_) freeze(false);
            rb->setVelocity(unit * s);
            // The next step compares lastSet_ with the body's velocity. Left unscaled, a slowdown
            // would look like speed lost to friction.
            lastSet_ *= appliedScale_ > 0.f ? s / appliedScale_ : 0.f;
        } else if (frozen_) {
            freeze(false);
        }
        appliedScale_ = s;
    }
    if (Animator* a = links_.animator.get()) {
        // Looked at even when the scale has not changed, so a speed written by something else is
        // put back.
        const float want = links_.animatorSpeed * s;
        if (a->speed != want) a->speed = want;
    }
}

void ThirdPersonController::freeze(bool on) {
    frozen_ = on;
    if (Rigidbody* rb = links_.body.get()) rb->isKinematic = on;
    if (on) lastSet_ = glm::vec3(0.f);
}

// ---- input ----

void ThirdPersonController::sampleInput() {
    const std::int64_t frame = time().framesBegun();
    // Both the frame and the physics step call this. The first call in a frame does the work, and
    // further steps in that frame share its direction.
    if (links_.sampledFrame == frame) return;
    links_.sampledFrame = frame;

    const Input* input = world().service<Input>();
    if (input != links_.input) {
        // Axis names are looked up once per input service.
        links_.input = input;
        links_.horizontalAxis = input ? input->axisId("Horizontal") : -1;
        links_.verticalAxis = input ? input->axisId("Vertical") : -1;
    }
    const float h = input ? input->getAxis(links_.horizontalAxis) : 0.f;
    const float v = input ? input->getAxis(links_.verticalAxis) : 0.f;
    hasMovementInput_ = std::abs(h) > kStill || std::abs(v) > kStill;
    // Capped at 1, so a full diagonal is no faster than straight ahead, while a half-pushed stick
    // keeps its 0.5.
    inputMagnitude_ = hasMovementInput_ ? std::min(1.f, std::hypot(h, v)) : 0.f;
    if (!hasMovementInput_) {
        move_ = glm::vec3(0.f);
        return;
    }

    // The stick's up is the camera's forward, flattened; looking straight down, its up is.
    glm::vec3 forward(0.f, 0.f, 1.f);
    if (const Camera* cam = Camera::main(world())) {
        const Transform& t = cam->transform();
        glm::vec3 f = t.forward();
        f.y = 0.f;
        // A camera looking straight up or down has almost no level part in its forward, and
        // normalising that would give a random direction or NaN.
        if (flatLength(f) < 1e-3f) {
            f = t.up();
            f.y = 0.f;
        }
        if (flatLength(f) >= 1e-3f) forward = glm::normalize(f);
    }
    // A quarter turn about the vertical: forward (0, 0, 1) gives right (1, 0, 0).
    const glm::vec3 right(forward.z, 0.f, -forward.x);
    const glm::vec3 dir = right * h + forward * v;
    const float len = flatLength(dir);
    // Scaled to the length of inputMagnitude_: h = 1 and v = 1 make a vector 1.41 long, brought
    // back to 1.
    move_ = len > 1e-6f ? dir * (inputMagnitude_ / len) : glm::vec3(0.f);
}

// ---- the physics step ----

int ThirdPersonController::groundMask() const {
    // A mask chosen by the designer is used as it is. The default would let the probes hit the
    // character's own capsule, so its layer is taken out.
    if (groundLayers != LayerMask::kEverything) return groundLayers;
    return ~LayerMask::of(gameObject().layer());
}

void ThirdPersonController::checkGround() {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    const CapsuleCollider* cap = links_.capsule.get();
    if (!physics || !cap) {
        isGrounded_ = false;
        return;
    }
    // A ball a little thinner than the capsule's foot, dropped a few centimetres from inside it.
    const float r = cap->radius * kProbeShrink;
    // The centre of the capsule's lower ball. For radius 0.3 the probe ball is 0.27, so its
    // underside starts 0.03 above the feet; it drops 0.11 and ends 0.08 below them.
    const glm::vec3 from = transform().position() + glm::vec3(0.f, feet_ + cap->radius, 0.f);
    RaycastHit hit;
    isGrounded_ =
        physics->sphereCast(from, r, {0.f, -1.f, 0.f}, cap->radius - r + kGroundProbe, groundMask(), hit);
}

bool ThirdPersonController::headRoom() const {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    const CapsuleCollider* cap = links_.capsule.get();
    if (!physics || !cap) return true;
    const float r = cap->radius * kProbeShrink;
    // The centre of the crouched capsule's upper ball. With the feet at 0, crouchHeight 1.0,
    // standingHeight 1.8 and radius 0.3, the probe starts at 0.7 and rises 0.83; its top then
    // reaches 0.7 + 0.83 + 0.27 = 1.8, the standing head.
    const float top = feet_ + std::max(crouchHeight, 2.f * cap->radius) - cap->radius;
    const float rise = standingHeight - std::max(crouchHeight, 2.f * cap->radius) + (cap->radius - r);
    // Standing is no taller than crouching here, so there is nothing to test.
    if (rise <= 0.f) return true;
    RaycastHit hit;
    const glm::vec3 from = transform().position() + glm::vec3(0.f, top, 0.f);
    return !physics->sphereCast(from, r, {0.f, 1.f, 0.f}, rise, groundMask(), hit);
}

void ThirdPersonController::turnToward(const glm::vec3& direction, float dt) {
    const float current = transform().eulerAngles().y;
    const float goal = glm::degrees(std::atan2(direction.x, direction.z));
    // The shorter way round: from 350 to 10 degrees the difference of -340 becomes +20.
    const float left = std::remainder(goal - current, 360.f);
    const float most = std::max(0.f, turnSpeed * dt);
    // At 360 degrees per second and a step of 0.02 s, the turn is at most 7.2 degrees.
    const float turn = std::clamp(left, -most, most);
    if (turn != 0.f) transform().setRotation(Transform::fromEuler({0.f, current + turn, 0.f}));
}

void ThirdPersonController::onPhysicsStep() {
    applyTimeScale();
    // Comes before the body checks below, so a melee window works without a body that can move,
    // but not while frozen.
    if (meleeWindow_ && !frozen_) strikeInReach();
    Rigidbody* rb = links_.body.get();
    if (!rb || frozen_ || !rb->isActiveAndEnabled()) return;
    if (rb->isKinematic) return;  // someone else holds the body

    checkGround();
    const float s = timeScale;
    // The character's own time: at scale 0.5 it turns, and counts its jump, half as far per step.
    const float dt = time().fixedDeltaTime() * s;
    glm::vec3 v = rb->velocity();

    if (isJumping_ && !actionHeld_) {
        sinceJump_ += dt;
        if (!isGrounded_) leftGround_ = true;
        // The ground probe reaches below the feet, so the first steps of a jump can still count as
        // grounded. Landing therefore needs a spent request, no upward speed, and either a step
        // off the ground or the grace time gone by.
        if (isGrounded_ && !jumpRequested_ && v.y <= 0.01f && (leftGround_ || sinceJump_ > kLandingGrace))
            isJumping_ = false;
    }

    sampleInput();
    glm::vec3 flat(0.f);
    turnLeft_ = 0.f;
    if (!isDead_ && !lockMovement && movementInput && hasMovementInput_) {
        flat = move_ * (currentMaxSpeed() * s);
        turnToward(move_, dt);
        // Measured after this step's turn, so turnLeft_ is the angle still to go, in radians, for
        // the animator.
        const glm::vec3 local = transform().inverseTransformDirection(move_);
        turnLeft_ = std::atan2(local.x, local.z);
    }

    PhysicsWorld* physics = world().service<PhysicsWorld>();
    const glm::vec3 g = physics ? physics->gravity() : glm::vec3(0.f);
    if (jumpRequested_) {
        jumpRequested_ = false;
        // The launch speed that just reaches jumpHeight: gravity 9.81 and height 1.2 give 4.85
        // m/s. At scale 0.5 it is 2.43, and with the pull below cut to a quarter the jump is as
        // high but takes twice as long.
        v.y = std::sqrt(2.f * std::max(0.f, -g.y) * std::max(0.f, jumpHeight)) * s;
    }
    // Slow motion: a fall at s times the speed needs s squared times the pull.
    if (s < 1.f && rb->useGravity) rb->addForce(g * (s * s - 1.f), ForceMode::Acceleration);

    // The ground's friction takes a little off each step; give back what it took last time, up to what
    // friction could take, so that walkSpeed is the speed walked (a wall takes more: that stays taken).
    const float want = flatLength(flat);
    const float asked = flatLength(lastSet_);
    if (want > 0.f && asked > 1e-4f) {
        // How far the body fell short along the direction asked for: 2.0 asked and 1.9 left gives
        // 0.1. A sideways push does not count.
        const float lost = glm::dot(lastSet_ - glm::vec3(v.x, 0.f, v.z), lastSet_ / asked);
        // At normal scale, gravity 9.81 and a step of 0.02 s this allows 0.098 m/s. The scale is
        // squared because the pull that presses the feet down is.
        const float most = kMaxFriction * std::abs(g.y) * s * s * time().fixedDeltaTime();
        flat *= 1.f + std::clamp(lost, 0.f, most) / want;
    }
    // Kept with the extra included, since the next loss is measured from what was really set. The
    // extra does not pile up: flat starts afresh from the stick each step.
    lastSet_ = flat;
    rb->setVelocity({flat.x, v.y, flat.z});
}

// ---- the frame ----

void ThirdPersonController::onUpdate() {
    applyTimeScale();
    sampleInput();
    // Also catches a TakeDamage that emptied the health while detached.
    if (!isDead_ && currentHealth <= 0.f) die();  // health written straight into the field

    // A paused game takes no keys: a jump pressed behind the pause menu would go off on resuming.
    if (!isDead_ && time().timeScale() > 0.f) {
        if (const Input* input = world().service<Input>()) {
            if (jumpKey != KeyCode::None && input->getKeyDown(jumpKey)) Jump();
            if (crouchKey != KeyCode::None && input->getKeyDown(crouchKey)) ToggleCrouch();
            // While the game is paused this keeps its last value, and is read again on the first
            // frame after.
            runHeld_ = runKey != KeyCode::None && input->getKey(runKey);
        }
    }
    // Picks up isCrouching or a height written straight into the fields; it returns early when the
    // capsule already fits.
    fitCapsule();
    recover(time().deltaTime() * timeScale);
    settleRecoil();
    // Comes last, so the animator gets the crouch, jump and death states as this frame left them.
    feedAnimator();
}

void ThirdPersonController::recover(float dt) {
    if (dt <= 0.f) return;
    const float before = sinceDamage_;
    // Counts on even at full health, so the delay runs from the last hit and not from the last
    // loss of health.
    sinceDamage_ += dt;
    if (isDead_ || healthRecoveryRate <= 0.f || currentHealth >= maxHealth) return;
    // Only the part of this frame that lies past the delay counts.
    const float counted = before >= healthRecoveryDelay ? dt : sinceDamage_ - healthRecoveryDelay;
    // With a delay of 5 s, a frame that goes from 4.9 to 5.1 counts 0.1 s. One that ends before
    // the delay gives a negative value and heals nothing.
    if (counted <= 0.f) return;
    currentHealth = std::min(maxHealth, currentHealth + healthRecoveryRate * counted);
}

Animator* ThirdPersonController::animator() {
    if (Animator* a = links_.animator.get()) return a;
    if (!attached()) return nullptr;
    Animator* a = gameObject().getComponent<Animator>();
    if (!a) a = gameObject().getComponentInChildren<Animator>();
    if (!a) return nullptr;
    links_.animator = a;
    // The animator's own speed, read before the scaled one replaces it below. applyTimeScale
    // multiplies this value and onDisable gives it back; reading it later would apply the scale
    // twice.
    links_.animatorSpeed = std::max(0.f, a->speed);
    // Makes feedAnimator ask the newly found animator which parameters its graph has.
    links_.graph = nullptr;
    a->speed = links_.animatorSpeed * timeScale;
    return a;
}

void ThirdPersonController::feedAnimator() {
    Animator* a = animator();
    if (!a) return;
    if (a->boundGraph() != links_.graph) {
        // A graph lacking one of our parameters is fed the others only.
        const ParamIds& p = ids();
        links_.graph = a->boundGraph();
        links_.params = static_cast<std::uint8_t>(
            (a->hasParameter(p.forward) ? kForward : 0) | (a->hasParameter(p.turn) ? kTurn : 0) |
            (a->hasParameter(p.onGround) ? kOnGround : 0) | (a->hasParameter(p.crouch) ? kCrouch : 0) |
            (a->hasParameter(p.dead) ? kDead : 0));
    }
    const ParamIds& p = ids();
    const std::uint8_t has = links_.params;
    const bool moving = !isDead_ && !lockMovement && movementInput && hasMovementInput_;
    // Running fills the range to 1, while walking and crouching stop at 0.5: a half-pushed stick
    // gives 0.5 at a run and 0.25 at a walk.
    const float forward = moving ? inputMagnitude_ * (running() && !isCrouching ? 1.f : 0.5f) : 0.f;
    if (has & kForward) a->setFloat(p.forward, forward);
    if (has & kTurn) a->setFloat(p.turn, moving ? turnLeft_ : 0.f);
    if (has & kOnGround) a->setBool(p.onGround, isGrounded_);
    if (has & kCrouch) a->setBool(p.crouch, isCrouching);
    if (has & kDead) a->setBool(p.dead, isDead_);
}

// ---- death ----

void ThirdPersonController::die() {
    if (isDead_) return;
    // Set before anyone is told, so damage dealt from the report or from an onDead listener finds
    // a dead body and does not report it twice.
    isDead_ = true;
    currentHealth = 0.f;
    isJumping_ = jumpRequested_ = false;
    // The animator gets its dead state before the report and the listeners run.
    feedAnimator();
    reportDeath();
    onDead.invoke();
}

void ThirdPersonController::reportDeath() {
    GameObject* target = deathReportObject.empty() ? nullptr : world().find(deathReportObject);
    if (!target) {
        spdlog::debug("{} died: no active \"{}\" to report to", gameObject().name(), deathReportObject);
        return;
    }
    // The first live behaviour that has the operation gets the report, and the search ends there
    // even if the call throws.
    for (const auto& c : target->components()) {
        if (!c->type().isBehaviour || c->destroying()) continue;
        const Operation* op = c->type().findOperation(deathReportOperation);
        if (!op || !op->invoke) continue;
        // The isBehaviour test above is what makes this cast valid.
        auto& b = static_cast<Behaviour&>(*c);
        const Argument arg = Argument::of(deathReportDelay);
        try {
            // A routine belongs to the behaviour it reports to, and is started as its own.
            if (op->routine)
                b.startRoutine(deathReportOperation, arg);
            else
                op->invoke(b, *op, arg);
        } catch (const std::exception& e) {
            // Caught here, so a failing receiver does not keep die() from invoking onDead.
            spdlog::error("{} died: {}.{} failed: {}", gameObject().name(), c->type().name, op->name,
                          e.what());
        }
        return;
    }
    spdlog::debug("{} died: \"{}\" has no operation \"{}\"", gameObject().name(), deathReportObject,
                  deathReportOperation);
}

}  // namespace bc
