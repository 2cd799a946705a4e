#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Component.h"

namespace bc {

class GameObject;
class TypeRegistry;

// A pedestrian node (a trigger tagged "PedestrianNode"): the nodes a pedestrian may walk on to from here.
class Nodes final : public Component {
    BC_COMPONENT(Nodes, Component)
  public:
    std::vector<Handle<GameObject>> connect_Nodes;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
