#pragma once
#include <string>

#include <glm/glm.hpp>

#include "game/enemies/EnemyAI_Alternate.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// One of the perception and weapon fixture scenes, loaded and (unless told otherwise) past its first frame,
// every start-up done, with the means to move things and to count physics steps.
struct PerceptionRig {
    // `start`: run the first frame now; otherwise the test adds what it needs first.
    explicit PerceptionRig(const std::string& fixture, bool start = true) {
        g.load(GameWorld::fixture(fixture));
        if (start) g.frames(1);
    }
    // Frames until `n` more physics steps have run (contact reports come at the end of each).
    void steps(int n) {
        const double until = g.world->time().fixedTime() + n * g.world->time().fixedDeltaTime() - 1e-6;
        while (g.world->time().fixedTime() < until)
            g.frames(1);
    }
    void place(const std::string& path, const glm::vec3& at) { place(g.object(path), at); }
    static void place(GameObject& o, const glm::vec3& at) { o.transform().setPosition(at); }
    EnemyAI_Alternate& enemy(const std::string& path) { return g.component<EnemyAI_Alternate>(path); }
    bool active(const std::string& path) { return g.object(path).activeSelf(); }

    GameWorld g;
};

}  // namespace bc::test
