#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// A game world for the city-life tests: a fixture scene when one is named, and the means to add small
// things by hand and to count physics steps.
struct CityRig {
    explicit CityRig(const std::string& fixture = "") {
        if (!fixture.empty()) g.load(GameWorld::fixture(fixture));
    }
    // Frames until `n` more physics steps have run (contact reports come at the end of each); a frozen
    // game time fails the test instead of waiting for ever.
    void steps(int n) {
        const double until = g.world->time().fixedTime() + n * g.world->time().fixedDeltaTime() - 1e-6;
        for (int frame = 0; g.world->time().fixedTime() < until; ++frame) {
            ASSERT_LT(frame, 60 * n) << "game time stands still";
            g.frames(1);
        }
    }
    // A person-sized solid on a kinematic body, with a tag: what stop volumes and nodes react to.
    GameObject& body(const std::string& name, const char* tag, const glm::vec3& at) {
        GameObject& o = g.world->createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<Rigidbody>().isKinematic = true;
        auto& c = o.addComponent<CapsuleCollider>();
        c.radius = 0.3f;
        c.height = 1.8f;
        c.center = {0.f, 0.9f, 0.f};
        return o;
    }

    GameWorld g;
};

}  // namespace bc::test
