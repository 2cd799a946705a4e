#pragma once
#include "platform/animation/StateInfo.h"
#include "platform/scene/Component.h"

namespace bc {

class Animator;

// Game code attached to a state of an animator graph: told when its state is entered, on every
// animation pass while it plays (the one being left too, during a blend) and when it is left. Types
// register like components (BC_COMPONENT(MyState, StateBehaviour), TypeRegistry::add<MyState>().field..)
// so graphs name them and set their fields; each animator plays its own copy of the graph's instance, so
// a behaviour may keep per-character state. They live in graphs, never on scene objects.
class StateBehaviour : public Component {
    BC_COMPONENT(StateBehaviour, Component)
  public:
    virtual void onStateEnter(Animator& animator, const StateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void onStateUpdate(Animator& animator, const StateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void onStateExit(Animator& animator, const StateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }

    // A scene file that puts one on an object gets it logged and removed.
    void onCreate() override;

  protected:
    StateBehaviour() = default;
    StateBehaviour(const StateBehaviour& other) = default;
};

}  // namespace bc
