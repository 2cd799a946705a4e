/*
 * Turns axis input into forces on the raft's body and ends the level on contact with a goal
 * object. Each update reads the axes, stores the vertical one in `speed`, feeds it to the rider's
 * animator, pushes and turns the body, and finally decides on a splash from the stored speed.
 * Trigger and collision contacts both end in reach(). Axis ids and the random generator are kept
 * in `links_` between frames.
 */
#include "game/vehicles/RaftController.h"

#include <optional>
#include <string>

#include "game/core/GameManager.h"
#include "packages/touch/TouchStick.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr std::string_view kGoalTag = "LevelCompleteTarget";

// Returns the first missing piece as a message, or nullopt. The cast relies on the check being
// registered for RaftController alone, as reflect() does.
std::optional<std::string> floatsAndSteers(const Component& c) {
    const auto& raft = static_cast<const RaftController&>(c);
    const GameObject& o = c.gameObject();
    if (!o.getComponent<Rigidbody>()) return "no Rigidbody: the raft cannot be pushed";
    if (!o.getComponent<Collider>()) return "no Collider: the raft touches nothing";
    if (!o.getComponent<AudioSource>()) return "no AudioSource: the splashes have nothing to play on";
    if (!raft.player) return "no player: nobody rides the raft, so it never moves";
    if (!o.transform().find("CameraFollowTransform"))
        return "no child \"CameraFollowTransform\": the cameras have nothing to follow";
    return std::nullopt;
}

}  // namespace

void RaftController::reflect(TypeRegistry& r) {
    r.add<RaftController>()
        .field<&RaftController::leftStick>("leftStick")
        .field<&RaftController::inputMultiplier>("inputMultiplier")
        .field<&RaftController::player>("player")
        .field<&RaftController::splashAudio>("splashAudio")
        .field<&RaftController::splash>("splash")
        .field<&RaftController::speed>("speed")
        .sceneCheck(floatsAndSteers);
}

// At full input, a 0.02 s frame and the default multiplier of 100 this gives 0.02 x 1 x 120 x 100
// = 240; turning() gives 0.02 x 1 x 25 x 100 = 50.
float RaftController::thrust(float vertical, float frameTime) const {
    return frameTime * vertical * kThrust * static_cast<float>(inputMultiplier);
}

float RaftController::turning(float horizontal, float frameTime) const {
    return frameTime * horizontal * kTurn * static_cast<float>(inputMultiplier);
}

void RaftController::onUpdate() {
    const GameObject* rider = player.get();
    // With no visible rider nothing below runs: no input is read, no force is applied and `speed`
    // keeps its last value.
    if (!rider || !rider->activeInHierarchy()) return;
    Input* input = world().service<Input>();
    if (!input) return;
    float v = 0.f, h = 0.f;
    readAxes(*input, v, h);
    // Must be set before splashIfQuiet(), which reads it to tell whether the raft is being
    // paddled.
    speed = v;
    animateRider(v);
    const float dt = world().time().deltaTime();
    // A missing body skips only the forces; the rider's animation and the splash still follow the
    // input.
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) {
        body->addRelativeForce({0.f, 0.f, thrust(v, dt)});
        body->addRelativeTorque({0.f, turning(h, dt), 0.f});
    }
    splashIfQuiet();
}

// The stick supplies only the axis names, with "Vertical" and "Horizontal" as defaults when there
// is none; the values come from the input service either way.
void RaftController::readAxes(Input& input, float& vertical, float& horizontal) {
    const TouchStick* stick = leftStick.get();
    static const std::string kVertical = "Vertical", kHorizontal = "Horizontal";
    const std::string& vName = stick ? stick->verticalAxis : kVertical;
    const std::string& hName = stick ? stick->horizontalAxis : kHorizontal;
    // An axis is declared on first use, while its id is still -1, and again only when the stick's
    // axis name changes; in other frames the stored id is reused.
    if (links_.vertical < 0 || links_.verticalName != vName) {
        links_.vertical = input.declareAxis(vName);
        links_.verticalName = vName;
    }
    if (links_.horizontal < 0 || links_.horizontalName != hName) {
        links_.horizontal = input.declareAxis(hName);
        links_.horizontalName = hName;
    }
    vertical = input.getAxis(links_.vertical);
    horizontal = input.getAxis(links_.horizontal);
}

// Relies on onUpdate having checked that the rider exists. The Animator may sit on the rider
// itself or on one of its children.
void RaftController::animateRider(float vertical) {
    static const int kSpeed = Animator::parameterId("Speed");
    GameObject* rider = player.get();
    Animator* animator = rider->getComponent<Animator>();
    if (!animator) animator = rider->getComponentInChildren<Animator>();
    if (animator) animator->setFloat(kSpeed, vertical);
}

void RaftController::splashIfQuiet() {
    AudioSource* source = gameObject().getComponent<AudioSource>();
    // The playing test keeps a splash from being restarted every frame. The empty test must come
    // before the distribution, whose upper bound size() - 1 would wrap around for an empty list.
    if (!source || source->isPlaying() || speed == 0.f || splashAudio.empty()) return;
    // Both bounds are inclusive: three clips give indices 0 to 2.
    std::uniform_int_distribution<std::size_t> pick(0, splashAudio.size() - 1);
    source->clip = splashAudio[pick(links_.rng)];
    source->play();
    if (ParticleSystem* drops = splash.get()) drops->play();
}

void RaftController::onTriggerEnter(Collider& other) {
    reach(other.gameObject());
}

void RaftController::onCollisionEnter(const Collision& collision) {
    // A collision may carry no object, in which case it is ignored.
    if (collision.gameObject) reach(*collision.gameObject);
}

void RaftController::reach(GameObject& target) {
    // A target already reached is off; contacts gathered in the same step may still arrive.
    if (!target.activeInHierarchy() || !target.compareTag(kGoalTag)) return;
    if (GameManager* manager = GameManager::find(world())) manager->LevelComplete_Direct(1);
    // Switching the target off is what makes the activity test above reject later contacts; it
    // happens even when no level manager is found.
    target.setActive(false);
}

}  // namespace bc
