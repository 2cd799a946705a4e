#pragma once
#include <string>

#include <glm/glm.hpp>

#include "game/core/GameManager.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "packages/vehicle/VehicleSceneTool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// The enemy fixture level: the level core, a player 20 m off, a ground with its navigation mesh and one
// hand-to-hand thug awake at the origin. Loaded but not yet past its first frame, so that a test can set
// designer values (or add copies of the thug) before start-up runs; `start()` runs that frame. Game time
// runs: the scene's time keeper undoes the HUD's freeze at level start.
struct EnemyArena {
    EnemyArena() {
        g.load(GameWorld::fixture("EnemyArena.json"));
        g.world->createObject("SceneTool").addComponent<VehicleSceneTool>();
    }
    void start() { g.frames(1); }

    EnemyAI_Alternate& thug() { return g.component<EnemyAI_Alternate>("Thug"); }
    // A copy of the thug, named and placed, its start-up still to come.
    EnemyAI_Alternate& copy(const std::string& name, const glm::vec3& at) {
        GameObject& o = g.world->instantiate(g.object("Thug"), at, glm::quat(1.f, 0.f, 0.f, 0.f));
        o.setName(name);
        return *o.getComponent<EnemyAI_Alternate>();
    }
    GameManager& gm() { return g.component<GameManager>("GameManager"); }
    GameObject& player() { return g.object("Player"); }
    // Runs frames until `done` holds, for at most `seconds`; whether it came to hold.
    template <class F>
    bool until(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            g.frames(1);
        }
        return done();
    }

    GameWorld g;
};

}  // namespace bc::test
