#pragma once
#include <string>

#include <glm/glm.hpp>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/player/PlayerScript.h"
#include "game/player/SpecialAttackZoneScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Handle.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// Stand-ins for components of later parts of the game, known to the player controller by a field name:
// the training target's `hitobj` and the mission point trigger's `PointUI`.
class TrainingTargetProbe : public Behaviour {
    BC_COMPONENT(TrainingTargetProbe, Behaviour)
  public:
    bool hitobj = false;
};
class PointTriggerProbe : public Behaviour {
    BC_COMPONENT(PointTriggerProbe, Behaviour)
  public:
    Handle<GameObject> PointUI;
};

// The level core with its HUD (its own script switched off, so game time runs from the start), the
// player from its template at the origin, a ground, a pool tagged "Water" at x = 30, a wall tagged
// "blockedArea" 3 m ahead and a crate "D_Crate" 3 m to the left.
class PlayerLevel {
  public:
    PlayerLevel() {
        g.registry.add<TrainingTargetProbe>().field<&TrainingTargetProbe::hitobj>("hitobj");
        g.registry.add<PointTriggerProbe>().field<&PointTriggerProbe::PointUI>("PointUI");
        g.load(GameWorld::fixture("PlayerLevel.json"));
        g.frames(2);
    }
    GameObject& player() { return g.object("Player"); }
    PlayerScript& ps() { return g.component<PlayerScript>("Player"); }
    ThirdPersonController& body() { return g.component<ThirdPersonController>("Player"); }
    Animator& anim() { return g.component<Animator>("Player"); }
    SpecialAttackZoneScript& zone() { return g.component<SpecialAttackZoneScript>("Player/InteractionZone"); }
    GameManager& gm() { return g.component<GameManager>("GameManager"); }
    UIController& hud() { return g.component<UIController>("UIController"); }
    glm::vec3 at() { return player().transform().position(); }
    void teleport(const glm::vec3& to) { player().transform().setPosition(to); }
    void hold(float h, float v) {
        Input& input = *g.world->service<Input>();
        input.setVirtualAxis(input.axisId("Horizontal"), h);
        input.setVirtualAxis(input.axisId("Vertical"), v);
    }
    // An object that never runs (inactive) at `position`, for the lists the controller reads.
    GameObject& still(const std::string& name, const glm::vec3& position) {
        GameObject& o = g.world->createObject(name);
        o.setActive(false);
        o.transform().setPosition(position);
        return o;
    }

    GameWorld g;
};

}  // namespace bc::test
