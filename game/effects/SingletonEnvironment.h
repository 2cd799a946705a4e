#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class TypeRegistry;

// Keeps one environment object across scene loads: the first one created stays (kept across loads); a
// copy that a later load brings destroys its own object.
class SingletonEnvironment : public Behaviour {
    BC_COMPONENT(SingletonEnvironment, Behaviour)
  public:
    static Handle<GameObject> EnvironmentInstance;

    void onCreate() override;
    void onDestroy() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
