#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// Sends the level-start event when the scene triggers it (a button or an animation event).
class AnalyticsCustomCallings : public Behaviour {
    BC_COMPONENT(AnalyticsCustomCallings, Behaviour)
  public:
    static constexpr const char* kEvent = "LevelProgression";
    static constexpr const char* kParameter = "Started";
    static constexpr const char* kValue = "Level1";

    void LevelStartCall();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
