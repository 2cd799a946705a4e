/*
 * Builds a curve from the waypoints' transforms when it is first asked for and keeps it for later
 * calls. The gizmo reads it through curve(), which doesn't look at the waypoints again once built_
 * is set; Rebuild takes in their new positions.
 */
#include "packages/paths/WaypointPath.h"

#include <optional>
#include <string>

#include "platform/reflect/TypeRegistry.h"

namespace bc {

namespace {

std::optional<std::string> twoWaypointsAtLeast(const Component& c) {
    const auto& path = static_cast<const WaypointPath&>(c);
    // Counts live handles, not the list's length, because Rebuild also passes over waypoints that
    // give no transform.
    std::size_t live = 0;
    for (const Handle<Transform>& w : path.waypoints)
        if (w) ++live;
    if (live >= 2) return std::nullopt;
    return "the path has " + std::to_string(live) +
           " waypoint(s); it needs at least two, so its followers stay where they are";
}

void curveLine(const Component& c, std::vector<GizmoLine>& out) {
    // Drawing needs the curve built; the inspector runs between frames, on the main thread.
    const_cast<WaypointPath&>(static_cast<const WaypointPath&>(c)).addGizmo(out);
}

}  // namespace

void WaypointPath::reflect(TypeRegistry& r) {
    r.add<WaypointPath>()
        .field<&WaypointPath::waypoints>("waypoints")
        .field<&WaypointPath::loop>("loop")
        .field<&WaypointPath::cornerRadius>("cornerRadius")
        .op<&WaypointPath::Rebuild>("Rebuild")
        .sceneCheck(twoWaypointsAtLeast)
        .gizmo(curveLine);
}

const PathCurve& WaypointPath::curve() {
    if (!built_) Rebuild();
    return curve_;
}

void WaypointPath::addGizmo(std::vector<GizmoLine>& out) {
    constexpr Color kPathColor{1.f, 0.85f, 0.1f, 1.f};
    const std::vector<glm::vec3>& points = curve().samples();
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
    // curve.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        out.push_back({points[i], points[i + 1], kPathColor});
}

void WaypointPath::Rebuild() {
    // Set even when too few waypoints are live, so curve() hands back the empty curve and doesn't
    // rebuild it at every call.
    built_ = true;
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size());
    for (const Handle<Transform>& w : waypoints)
        if (const Transform* t = w.get()) points.push_back(t->position());
    curve_.build(points, loop, cornerRadius);
}

}  // namespace bc
