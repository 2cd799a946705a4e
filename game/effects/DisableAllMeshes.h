#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class TypeRegistry;

// Hides everything drawn under its object once, when created: every mesh renderer, line renderer and
// character figure on the object and its active children is disabled. The objects stay active.
class DisableAllMeshes : public Behaviour {
    BC_COMPONENT(DisableAllMeshes, Behaviour)
  public:
    std::vector<Handle<Behaviour>> renderers;  // what it disabled; filled when created

    void onCreate() override;

    static void reflect(TypeRegistry& r);

  private:
    void hideUnder(GameObject& object);
};

}  // namespace bc
