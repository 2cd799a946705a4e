#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/missions/CutSceneManager_New.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/vehicle/VehicleSceneTool.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/EventList.h"
#include "platform/ui/UITween.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// Counts how often an event list called it.
class EventCounter : public Behaviour {
    BC_COMPONENT(EventCounter, Behaviour)
  public:
    int count = 0;
    void Hit() { ++count; }
};

// The HUD fixture level with its time keeper, an opening sequencer on the level manager's object and
// cutscene objects made in code.
struct CutsceneRig {
    CutsceneRig() {
        g.registry.add<EventCounter>().op<&EventCounter::Hit>("Hit");
        g.load(GameWorld::fixture("HudLevel.json"));
        g.world->createObject("SceneTool").addComponent<VehicleSceneTool>();
    }
    GameManager& gm() { return g.component<GameManager>("GameManager"); }
    UIController& hud() { return g.component<UIController>("UIController"); }
    ThirdPersonController& player() { return g.component<ThirdPersonController>("Player"); }

    // Set before the first frame, so that the HUD's level start sees it.
    CutSceneManager_New& sequencer() {
        auto* s = g.object("GameManager").getComponent<CutSceneManager_New>();
        return s ? *s : g.object("GameManager").addComponent<CutSceneManager_New>();
    }
    GameObject& inactive(const std::string& name) {
        GameObject& o = g.world->createObject(name);
        o.setActive(false);
        return o;
    }
    // A caption with a fade tween, closed.
    UITween& caption(const std::string& name) {
        GameObject& o = inactive(name);
        UITween& t = o.addComponent<UITween>();
        t.open = {TweenKind::Fade, 0.5f, {0.f, 0.f}};
        t.close = {TweenKind::Fade, 0.5f, {0.f, 0.f}};
        return t;
    }
    EventCounter& counter(const std::string& name) {
        return g.world->createObject(name).addComponent<EventCounter>();
    }
    static void calls(EventList& list, EventCounter& c) {
        EventAction a;
        a.target = Handle<GameObject>(&c.gameObject());
        a.component = &EventCounter::staticType();
        a.operation = "Hit";
        list.actions.push_back(a);
    }
    // Frames until `done` holds, at most `limit` seconds; the game seconds that took (limit + 1 if never).
    template <class F>
    double until(F done, double limit) {
        const double start = g.world->time().time();
        while (!done()) {
            if (g.world->time().time() - start > limit) return limit + 1.0;
            g.frames(1);
        }
        return g.world->time().time() - start;
    }

    GameWorld g;
};

}  // namespace bc::test
