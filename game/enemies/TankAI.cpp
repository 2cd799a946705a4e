/*
 * Runs a vehicle's turret, its firing rhythm and its destruction. While isInRange is set, the
 * frame update eases the turret toward Target, and canonMoveShoot fires, waits and starts itself
 * again; clearing the flag ends both. A hit by a missile goes through wreckedByRocket to onDamage,
 * which throws the body, swaps the police car's meshes, starts the delayed wreck routine and
 * reports the kill. isDead makes that damage happen once.
 */
#include "game/enemies/TankAI.h"

#include <cmath>
#include <optional>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/PlayerView.h"
#include "game/enemies/Missile.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

std::optional<std::string> aimsAndFires(const Component& c) {
    const auto& t = static_cast<const TankAI&>(c);
    // The first problem found is the one reported, so a vehicle with several gaps shows them one
    // at a time as they are filled.
    if (!t.tank_Bullets) return "no tank_Bullets: the vehicle has no shell to fire";
    if (!t.canonTop || !t.tempCanon) return "no canonTop or tempCanon: the turret cannot turn";
    if (!t.Bullet_transform || !t.Raycast)
        return "no Bullet_transform or Raycast: shells have nowhere to appear";
    if (!c.gameObject().getComponent<Rigidbody>()) return "no Rigidbody: the wreck cannot be thrown";
    return std::nullopt;
}

}  // namespace

void TankAI::reflect(TypeRegistry& r) {
    r.enumeration<ForceMode>("ForceMode",
                             {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
    r.add<TankAI>()
        .field<&TankAI::tank_Bullets>("tank_Bullets")
        .field<&TankAI::canonTop>("canonTop")
        .field<&TankAI::CoolDown>("CoolDown")
        .field<&TankAI::sphereDetector>("sphereDetector")
        .field<&TankAI::isInRange>("isInRange")
        .field<&TankAI::tempCanon>("tempCanon")
        .field<&TankAI::speed>("speed")
        .field<&TankAI::Bullet_transform>("Bullet_transform")
        .field<&TankAI::Raycast>("Raycast")
        .field<&TankAI::fire>("fire")
        .field<&TankAI::Power>("Power")
        .field<&TankAI::radius>("radius")
        .field<&TankAI::upwardModifer>("upwardModifer")
        .field<&TankAI::forcePoint>("forcePoint")
        .field<&TankAI::mode1>("mode1")
        .field<&TankAI::isDead>("isDead")
        .field<&TankAI::isDamage>("isDamage")
        .field<&TankAI::isPolice_car>("isPolice_car")
        .field<&TankAI::destroyCar>("destroyCar")
        .field<&TankAI::Police_Mesh>("Police_Mesh")
        .field<&TankAI::Afterburn>("Afterburn")
        .op<&TankAI::CallShoot>("CallShoot")
        .op<&TankAI::onDamage>("onDamage")
        .op<&TankAI::canonMoveShoot>("canonMoveShoot")
        .op<&TankAI::waitForDestroy>("waitForDestroy")
        .sceneCheck(aimsAndFires);
}

void TankAI::onStart() {
    // The body has to be looked up before the isDamage branch, because onDamage throws the wreck
    // through rb.
    rb = Handle<Rigidbody>(gameObject().getComponent<Rigidbody>());
    // Easing starts from the turret's placed pose; from the default zero angles it would snap
    // round on the first update in range.
    if (GameObject* top = canonTop.get()) currentAngle = top->transform().eulerAngles();
    if (Transform* aim = tempCanon.get()) targetAngle = aim->eulerAngles();
    if (isDamage) {
        // Placed as a wreck: it was never the player's kill.
        starting_ = true;
        onDamage();
        starting_ = false;
    }
}

void TankAI::CallShoot() {
    startRoutine("canonMoveShoot", Argument::of(CoolDown));
}

Routine TankAI::canonMoveShoot(float delay) {
    // Range is tested only at the start of a cycle, so a player who leaves during the waits ends
    // the rhythm at the next start, not at once.
    if (!isInRange) co_return;
    fireShell();
    co_await wait::seconds(delay);
    if (GameObject* shell = tank_Bullets.get()) shell->setActive(true);
    co_await wait::seconds(delay);
    // The new cycle reads CoolDown again, while the waits above use the delay passed in; a changed
    // CoolDown therefore takes effect one cycle later.
    startRoutine("canonMoveShoot", Argument::of(CoolDown));
}

void TankAI::fireShell() {
    const GameObject* shell = tank_Bullets.get();
    const Transform* at = Bullet_transform.get();
    const Transform* dir = Raycast.get();
    if (!shell || !at || !dir) return;
    // The shell appears at Bullet_transform but takes its heading from Raycast, and its velocity
    // below follows that heading.
    GameObject& copy = world().instantiate(*shell, at->position(), dir->rotation());
    copy.setActive(true);
    if (Rigidbody* body = copy.getComponent<Rigidbody>())
        body->setVelocity(copy.transform().forward() * kShellSpeed);
}

float TankAI::turnToward(float current, float target, float fraction) {
    // fmod leaves a difference between -360 and 360, so one correction is enough to get the
    // shorter way. From 350 to 10 the difference is -340, which becomes 20; with fraction 0.5 the
    // result is 360. The result is not wrapped back below 360.
    float diff = std::fmod(target - current, 360.f);
    if (diff > 180.f) diff -= 360.f;
    if (diff < -180.f) diff += 360.f;
    return current + diff * std::min(fraction, 1.f);
}

void TankAI::onUpdate() {
    if (!isInRange) return;
    Transform* aim = tempCanon.get();
    GameObject* top = canonTop.get();
    const GameObject* target = Target.get();
    if (!aim || !top || !target) return;
    glm::vec3 at = target->transform().position();
    // The target point is raised or lowered to the aiming helper's own height, so the helper looks
    // level and the turret does not tilt toward a player above or below it.
    at.y = aim->position().y;
    aim->lookAt(at);
    targetAngle = aim->eulerAngles();
    // Each frame closes a share of the angle still left, so the turn slows as it nears the target:
    // at speed 2 and a 0.02 s frame the share is 4%.
    const float f = time().deltaTime() * speed;
    for (int i = 0; i < 3; ++i)
        currentAngle[i] = turnToward(currentAngle[i], targetAngle[i], f);
    top->transform().setEulerAngles(currentAngle);
}

void TankAI::onDamage() {
    if (isDead) return;
    isDead = true;
    if (Rigidbody* body = rb.get()) {
        // Forces do not move a kinematic body, so this must be cleared before the explosion is
        // applied.
        body->isKinematic = false;
        // Without a forcePoint the blast is centred on the vehicle's own position.
        const glm::vec3 centre = forcePoint ? forcePoint->position() : transform().position();
        body->addExplosionForce(Power, centre, radius, upwardModifer, mode1);
    }
    if (isPolice_car) {
        if (GameObject* wreck = destroyCar.get()) wreck->setActive(true);
        if (GameObject* intact = Police_Mesh.get()) intact->setActive(false);
    }
    startRoutine("waitForDestroy");
    if (!starting_) reportKill();
}

void TankAI::reportKill() {
    // The player in range reports through its own level manager; a vehicle hit from beyond its volume has
    // no one in range, and the level's manager is found by its name.
    GameManager* manager = nullptr;
    if (const GameObject* p = Target.get())
        if (const PlayerView* view = p->getComponent<PlayerView>()) manager = view->gm.get();
    if (!manager) manager = GameManager::find(world());
    if (manager) manager->PedestrianKilled();
}

Routine TankAI::waitForDestroy() {
    co_await wait::seconds(kHeavyDelay);
    // The wreck becomes heavy only after the delay, so the explosion acts on the lighter body
    // first and later knocks move it less.
    if (Rigidbody* body = rb.get()) body->mass = kWreckMass;
    Afterburn.invoke();
}

void TankAI::wreckedByRocket() {
    // Stops the turret and lets the firing routine end at its next check. Target is left set,
    // because reportKill looks for the player's manager through it.
    isInRange = false;
    onDamage();
    if (GameObject* flames = fire.get()) flames->setActive(true);
    if (GameObject* detector = sphereDetector.get()) world().destroy(*detector);
}

void TankAI::onCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    // The tag alone is not enough: the object must also carry a Missile component, or the
    // collision is ignored.
    if (!other || other->tagId() != world().tagId("Missile") || !other->getComponent<Missile>()) return;
    // The mass is lowered before onDamage applies the explosion, since a Force or Impulse push
    // throws a light body further; Acceleration and VelocityChange do not depend on mass.
    if (Rigidbody* body = rb.get()) body->mass = 1.f;
    wreckedByRocket();
}

}  // namespace bc
