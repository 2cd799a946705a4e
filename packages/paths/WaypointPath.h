#pragma once
#include <vector>

#include "packages/paths/PathCurve.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Gizmo.h"
#include "platform/scene/Transform.h"

namespace bc {

class TypeRegistry;

// A designer path: waypoint objects in order, straight between them and rounded at each (closed when
// `loop`). Any number
// of followers can share one path. The curve is made from where the waypoints stand the first time it is
// asked for; `Rebuild` takes up waypoints moved since.
class WaypointPath final : public Component {
    BC_COMPONENT(WaypointPath, Component)
  public:
    std::vector<Handle<Transform>> waypoints;
    bool loop = true;
    float cornerRadius = 6.f;  // metres before and after a waypoint where the turn begins and ends

    WaypointPath() = default;
    WaypointPath(const WaypointPath& other)
        : Component(other), waypoints(other.waypoints), loop(other.loop), cornerRadius(other.cornerRadius) {}

    // Empty with fewer than two waypoints that exist.
    const PathCurve& curve();
    void Rebuild();

    // The inspector's line along the curve, for the path and for its followers.
    void addGizmo(std::vector<GizmoLine>& out);

    static void reflect(TypeRegistry& r);

  private:
    PathCurve curve_;
    bool built_ = false;
};

}  // namespace bc
