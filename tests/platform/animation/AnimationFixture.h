#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc::test {

// What the animated object heard: state behaviour calls, animation events, IK passes, in order.
class Journal : public Behaviour {
    BC_COMPONENT(Journal, Behaviour)
  public:
    std::vector<std::string> entries;
    void note(std::string e) { entries.push_back(std::move(e)); }
    std::vector<std::string> take() { return std::exchange(entries, {}); }
};

inline void noteOn(Animator& a, std::string e) {
    if (auto* j = a.gameObject().getComponent<Journal>()) j->note(std::move(e));
}

// Writes "<label>.<call> <state> <layer>" for each call it gets.
class RecordingState : public StateBehaviour {
    BC_COMPONENT(RecordingState, StateBehaviour)
  public:
    std::string label = "b";
    void onStateEnter(Animator& a, const StateInfo& s, int layer) override { say(a, "enter", s, layer); }
    void onStateUpdate(Animator& a, const StateInfo& s, int layer) override {
        if (!quietUpdates) say(a, "update", s, layer);
    }
    void onStateExit(Animator& a, const StateInfo& s, int layer) override { say(a, "exit", s, layer); }
    bool quietUpdates = false;

  private:
    void say(Animator& a, const char* call, const StateInfo& s, int layer) {
        noteOn(a, label + "." + call + " " + std::string(s.name) + " " + std::to_string(layer));
    }
};

// Counts its own updates and sets a float parameter from the count: per-animator copies stay apart.
class CountingState : public StateBehaviour {
    BC_COMPONENT(CountingState, StateBehaviour)
  public:
    int step = 1;
    int count = 0;
    void onStateUpdate(Animator& a, const StateInfo&, int) override {
        count += step;
        a.setInteger("Count", count);
    }
};

// The operations animation events call.
class EventProbe : public Behaviour {
    BC_COMPONENT(EventProbe, Behaviour)
  public:
    void Footstep() { note("Footstep"); }
    void Hit(int damage) { note("Hit " + std::to_string(damage)); }
    void Scale(float f) { note("Scale " + std::to_string(f)); }
    void Flag(bool b) { note(std::string("Flag ") + (b ? "true" : "false")); }
    void Say(std::string s) { note("Say " + s); }
    void Land(int damage, float force) {
        note("Land " + std::to_string(damage) + " " + std::to_string(force));
    }

  private:
    void note(std::string e) {
        if (auto* j = gameObject().getComponent<Journal>()) j->note(std::move(e));
    }
};

// A second type with Footstep: the first component on the object that has it is the one called.
class OtherProbe : public Behaviour {
    BC_COMPONENT(OtherProbe, Behaviour)
  public:
    void Footstep() {
        if (auto* j = gameObject().getComponent<Journal>()) j->note("Other.Footstep");
    }
};

class IKListener : public Behaviour {
    BC_COMPONENT(IKListener, Behaviour)
  public:
    std::string label = "ik";
    void onAnimatorIK(int layer) override {
        if (auto* j = gameObject().getComponent<Journal>()) j->note(label + " " + std::to_string(layer));
        if (auto* a = gameObject().getComponent<Animator>()) {
            a->setIKPosition(AvatarIKGoal::RightHand, {1.f, 2.f, static_cast<float>(layer)});
            a->setIKPositionWeight(AvatarIKGoal::RightHand, 2.f);
        }
    }
};

// A world with the animation services and the test types registered; graphs are written inline and put
// in the library under animators/<name>.json. Fixture files live in tests/fixtures/animation.
class AnimationTest : public ::testing::Test {
  protected:
    AnimationTest() {
        registerAnimationTypes(registry);
        registry.add<Journal>();
        registry.add<RecordingState>()
            .field<&RecordingState::label>("label")
            .field<&RecordingState::quietUpdates>("quietUpdates");
        registry.add<CountingState>().field<&CountingState::step>("step");
        registry.add<EventProbe>()
            .op<&EventProbe::Footstep>("Footstep")
            .op<&EventProbe::Hit>("Hit")
            .op<&EventProbe::Scale>("Scale")
            .op<&EventProbe::Flag>("Flag")
            .op<&EventProbe::Say>("Say")
            .op<&EventProbe::Land>("Land");
        registry.add<OtherProbe>().op<&OtherProbe::Footstep>("Footstep");
        registry.add<IKListener>();
    }

    // An object with a journal and an animator playing `json` (put under animators/<graph>.json).
    Animator& animated(std::string_view json, const std::string& graph = "Test",
                       const std::string& name = "Hero") {
        const std::string path = "animators/" + graph + ".json";
        library.put(path, json);
        GameObject& o = world.createObject(name);
        o.addComponent<Journal>();
        Animator& a = o.addComponent<Animator>();
        a.graph.path = path;
        a.rebind();
        return a;
    }
    static std::vector<std::string>& journal(Animator& a) {
        return a.gameObject().getComponent<Journal>()->entries;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(kFrame);
    }

    static constexpr float kFrame = 1.f / 60.f;
    TypeRegistry registry;
    World world;
    AnimatorGraphLibrary library{world, registry, BC_FIXTURES "/animation"};
    AnimationSystem system{world};
};

}  // namespace bc::test
