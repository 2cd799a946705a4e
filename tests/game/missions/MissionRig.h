#pragma once
#include <string>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/EventList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// The HUD fixture level (or a bare world) with zones and visitors made in code. Contacts are handed to
// the zones as the physics would hand them: the visitor's collider.
struct MissionRig {
    explicit MissionRig(bool withLevel = true) {
        if (withLevel) g.load(GameWorld::fixture("HudLevel.json"));
        g.frames(1);
    }
    GameManager& gm() { return g.component<GameManager>("GameManager"); }
    UIController& hud() { return g.component<UIController>("UIController"); }
    ThirdPersonController& player() { return g.component<ThirdPersonController>("Player"); }

    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        return g.world->createObject(name, parent ? &parent->transform() : nullptr);
    }
    // A visitor: an object with a collider, tagged as given.
    Collider& visitor(const std::string& name, const std::string& tag) {
        GameObject& o = make(name);
        o.setTag(tag);
        return o.addComponent<BoxCollider>();
    }
    // A marker that an event switches on: whether (and how often, with `count`) the event ran.
    GameObject& marker(const std::string& name) {
        GameObject& o = make(name);
        o.setActive(false);
        return o;
    }
    static void switchesOn(EventList& list, GameObject& target) {
        EventAction a;
        a.target = Handle<GameObject>(&target);
        a.operation = "SetActive";
        a.argument = Argument::of(true);
        list.actions.push_back(a);
    }

    GameWorld g;
};

}  // namespace bc::test
