#pragma once
#include <string>

#include <glm/glm.hpp>

#include "game/core/GameManager.h"
#include "game/enemies/TankAI.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/player/RangedLevel.h"

namespace bc::test {

// The ranged level (its player at the origin) with the shipped tank brought in: it stands out of reach at
// z 35 facing the player, and `drive` jumps it to where its 25 m volume takes the player in or lets go.
class TankRig : public RangedLevel {
  public:
    static constexpr float kInRange = 20.f;
    static constexpr float kOutOfRange = 35.f;

    TankAI& tank(const std::string& name = "Tank", float z = kOutOfRange, float x = 0.f) {
        GameObject& o = spawn("templates/hazards/Tank.json", name, {x, 0.f, z}, 180.f);
        return *o.getComponent<TankAI>();
    }
    static void drive(TankAI& t, float z) {
        glm::vec3 p = t.transform().position();
        p.z = z;
        t.transform().setPosition(p);
    }
    // Shells that fly straight up, so that a test of the rhythm keeps its player alive.
    void aimAtTheSky(TankAI& t) {
        GameObject& up = world->createObject(t.gameObject().name() + "Sky");
        up.transform().setPosition(t.Bullet_transform->position() + glm::vec3(0.f, 2.f, 0.f));
        up.transform().setEulerAngles({-90.f, 0.f, 0.f});
        t.Bullet_transform = Handle<Transform>(&up.transform());
        t.Raycast = Handle<Transform>(&up.transform());
    }
    // A player's rocket launched at `to` from `from` at 20 m/s.
    GameObject& rocket(const glm::vec3& from, const glm::vec3& to, const std::string& name = "Rocket") {
        GameObject& r = spawn("templates/weapons/Rocket.json", name, from);
        r.transform().lookAt(to);
        r.getComponent<Rigidbody>()->setVelocity(glm::normalize(to - from) * 20.f);
        return r;
    }
    GameManager& manager() { return component<GameManager>("GameManager"); }
    std::size_t shells() const { return copiesOf("TankShell").size(); }
};

}  // namespace bc::test
