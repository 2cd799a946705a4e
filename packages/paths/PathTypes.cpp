/*
 * Registers the package's components by calling each one's own reflect.
 */
#include "packages/paths/PathTypes.h"

#include "packages/paths/WaypointFollower.h"
#include "packages/paths/WaypointPath.h"

namespace bc {

void registerPathTypes(TypeRegistry& registry) {
    WaypointPath::reflect(registry);
    WaypointFollower::reflect(registry);
}

}  // namespace bc
