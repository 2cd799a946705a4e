#pragma once
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class Collider;
class GameObject;
class Input;
class ParticleSystem;
class Rigidbody;
class TouchStick;
class TypeRegistry;
struct Collision;

// The raft's paddling, on the raft's root (with its rigid body and an audio source). Each frame while the
// rider (`player`) is shown, the stick's "Vertical" pushes the raft along its own forward axis with a
// force of frame time x v x 120 x `inputMultiplier`, and its "Horizontal" turns it about its own up axis
// with a torque of frame time x h x 25 x `inputMultiplier`. The axes are the input's, which the stick,
// the keys and the gamepad all feed. While it paddles and no splash is sounding, one of `splashAudio`,
// picked at random, plays and the `splash` particles burst.
//
// Touching an object tagged "LevelCompleteTarget" completes the level through the level manager (found
// by its name) and switches the target off, so a raft that bounces back onto it completes only once.
class RaftController : public Behaviour {
    BC_COMPONENT(RaftController, Behaviour)
  public:
    static constexpr float kThrust = 120.f;
    static constexpr float kTurn = 25.f;

    Handle<TouchStick> leftStick;
    int inputMultiplier = 100;
    Handle<GameObject> player;
    std::vector<AssetRef> splashAudio;
    Handle<ParticleSystem> splash;
    float speed = 0.f;  // the last "Vertical" input

    // The forward force and the turning torque of one frame at these inputs.
    float thrust(float vertical, float frameTime) const;
    float turning(float horizontal, float frameTime) const;

    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

    static void reflect(TypeRegistry& r);

  private:
    void readAxes(Input& input, float& vertical, float& horizontal);
    void animateRider(float vertical);
    void splashIfQuiet();
    void reach(GameObject& target);

    struct Links {
        int vertical = -1, horizontal = -1;
        std::string verticalName, horizontalName;
        std::minstd_rand rng;
    };
    FreshOnCopy<Links> links_;
};

}  // namespace bc
