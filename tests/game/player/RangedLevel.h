#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// The level core (its HUD script off, so game time runs from the start), the shipped player at the origin
// facing +z with a slot pistol beside its inventory (bare hands, katana, pistol, the flame weapon,
// throwing blades, grenades), and an 80 m ground. Tests bring in the enemies and targets they need.
class RangedLevel : public GameWorld {
  public:
    enum Slot { kHands = 0, kKatana = 1, kPistol = 2, kFlamer = 3, kBlades = 4, kGrenades = 5 };

    RangedLevel() {
        if (!load(fixture("RangedLevel.json"))) throw std::runtime_error("RangedLevel.json does not load");
        frames(2);
    }

    PlayerScript& player() { return component<PlayerScript>("Player"); }
    ThirdPersonController& controller() { return component<ThirdPersonController>("Player"); }
    Animator& animator() { return component<Animator>("Player"); }
    PlayerWeaponObject& weapon(Slot s) { return *player().PlayerWeapons.at(static_cast<std::size_t>(s)); }
    std::string state() { return std::string(animator().currentState(0).name); }

    // A copy of a shipped template, named, at a place, turned `yaw` degrees about +y.
    GameObject& spawn(const std::string& templatePath, const std::string& name, const glm::vec3& at,
                      float yaw = 0.f) {
        const GameObject* t = loader->loadTemplate(templatePath);
        if (!t) throw std::runtime_error("no template " + templatePath);
        GameObject& o = world->instantiate(*t, at, glm::quat(glm::radians(glm::vec3(0.f, yaw, 0.f))));
        o.setName(name);
        o.setActive(true);
        return o;
    }
    // A shipped thug with the given health; by default it faces away from the player, unaware.
    EnemyAI_Alternate& thug(const std::string& name, const glm::vec3& at, int health = 100, float yaw = 0.f) {
        GameObject& o = spawn("templates/enemies/Thug.json", name, at, yaw);
        if (HealthManager* h = o.getComponent<HealthManager>()) h->health = h->maxHealth = health;
        return *o.getComponent<EnemyAI_Alternate>();
    }
    static int health(const EnemyAI_Alternate& e) {
        return e.gameObject().getComponent<HealthManager>()->health;
    }

    // Selects an inventory weapon by index (as the level manager's relay does) and lets the switch run
    // its course.
    void select(Slot s) {
        player().WS_TEMP_SWITCH(s);
        seconds(2.5);
    }

    // Every live copy of a template (its root named "<name>(Clone)").
    std::vector<GameObject*> copiesOf(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : world->objects())
            if (o->name() == name + "(Clone)" && !o->destroying()) out.push_back(o);
        return out;
    }
};

}  // namespace bc::test
