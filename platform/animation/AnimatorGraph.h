#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Argument.h"

namespace bc {

class StateBehaviour;

enum class AnimatorParameterType : std::uint8_t { Bool, Int, Float, Trigger };

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

// One parameter's value: bools and triggers in `i` (0 or 1), ints in `i`, floats in `f`.
struct AnimatorValue {
    int i = 0;
    float f = 0.f;
};

// A state machine as its file describes it: read once per path and shared, read-only, by every animator
// that plays it. Indices, not names, link its parts; names are hashed once (Animator::parameterId,
// Animator::stateId) and found by binary search.
class AnimatorGraph {
  public:
    struct Parameter {
        std::string name;
        int id = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        AnimatorValue defaultValue;
    };
    struct Condition {
        int parameter = 0;                                         // index into parameters
        AnimatorParameterType type = AnimatorParameterType::Bool;  // the parameter's, kept at hand
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        AnimatorValue threshold;
    };
    struct Transition {
        int to = 0;  // state index in the same layer
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.f;              // normalised
        float duration = 0.f;              // seconds of blend
        bool canTransitionToSelf = false;  // any-state transitions only
        bool usesTrigger = false;
    };
    struct Event {
        float time = 0.f;  // normalised, 0-1
        std::string operation;
        Argument argument;
    };
    struct State {
        std::string name;
        int id = 0;
        float length = 1.f;
        float speed = 1.f;
        bool loop = false;
        int firstBehaviour = 0;  // into behaviours
        int behaviourCount = 0;
        int firstEvent = 0;  // into events
        int eventCount = 0;
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        float weight = 1.f;
        bool ikPass = false;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;
        std::vector<std::pair<int, int>> stateIndex;  // (id, index), sorted by id
    };

    AnimatorGraph();
    ~AnimatorGraph();
    AnimatorGraph(const AnimatorGraph&) = delete;
    AnimatorGraph& operator=(const AnimatorGraph&) = delete;

    std::string file;
    std::vector<Parameter> parameters;
    std::vector<std::pair<int, int>> parameterIndex;  // (id, index), sorted by id
    std::vector<Layer> layers;
    std::vector<Event> events;  // every state's, each state a contiguous run
    // The designer-configured state behaviours, each state a contiguous run; animators play copies.
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;

    // -1 when the graph has no such parameter or state.
    int findParameter(int id) const;
    int findState(int layer, int stateId) const;
    int findLayer(std::string_view name) const;
    // Fills the lookup tables once the parts are in place.
    void index();
};

}  // namespace bc
