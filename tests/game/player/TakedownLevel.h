#pragma once
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "game/player/SpecialAttackZoneScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// The take-down fixture: the level core (its HUD script off, so game time runs), the player from its
// template at the origin facing +z (the HUD's take-down button made the zone's), a ground, a "Dummy"
// take-down target 20 m ahead (tagged "Enemy": health, animator on the enemy graph, agent, driver,
// locomotion, body, capsule and the two vision children, but no enemy controller) and a thug 40 m ahead
// whose vision is off and whose blood is a muzzle flash (to count).
class TakedownLevel {
  public:
    TakedownLevel() {
        g.load(GameWorld::fixture("TakedownLevel.json"));
        zone().Special_button = &g.component<Button>("UIController/Controls/WeaponButtons/HH_SpecialAttack");
        g.frames(2);
    }
    GameObject& player() { return g.object("Player"); }
    PlayerScript& ps() { return g.component<PlayerScript>("Player"); }
    ThirdPersonController& body() { return g.component<ThirdPersonController>("Player"); }
    Animator& anim() { return g.component<Animator>("Player"); }
    SpecialAttackZoneScript& zone() { return g.component<SpecialAttackZoneScript>("Player/InteractionZone"); }
    GameObject& dummy() { return g.object("Dummy"); }
    EnemyAI_Alternate& thug() { return g.component<EnemyAI_Alternate>("Thug"); }
    int health(GameObject& o) { return o.getComponent<HealthManager>()->health; }

    // Where a point `distance` ahead of the player along `yaw` (degrees) lies, `height` above its feet.
    glm::vec3 ahead(float yaw, float distance, float height = 0.f) {
        const float r = glm::radians(yaw);
        const glm::vec3 at = player().transform().position();
        return {at.x + distance * std::sin(r), at.y + height, at.z + distance * std::cos(r)};
    }
    // Puts `o` there facing `facing` (degrees) and lets the contacts see it.
    void place(GameObject& o, const glm::vec3& at, float facing) {
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0.f, facing, 0.f});
        g.frames(2);
    }
    float yaw(GameObject& o) { return o.transform().eulerAngles().y; }
    // A still object tagged "Target", a box within reach of every striking volume, carrying a T.
    template <class T>
    T& targetInReach(const std::string& name = "Thing") {
        GameObject& o = g.world->createObject(name);
        o.setActive(false);
        o.setTag("Target");
        o.transform().setPosition(ahead(20.f, 0.8f, 1.f));
        o.addComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
        T& c = o.addComponent<T>();
        o.setActive(true);
        return c;
    }

    GameWorld g;
};

}  // namespace bc::test
