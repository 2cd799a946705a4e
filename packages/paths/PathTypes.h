#pragma once

namespace bc {

class TypeRegistry;

// The waypoint path package's component types: WaypointPath and WaypointFollower.
void registerPathTypes(TypeRegistry& registry);

}  // namespace bc
