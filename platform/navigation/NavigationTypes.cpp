/*
 * Describes the three navigation components to the type registry, one chained add per type. Each
 * chain links a quoted name to a member, given as a template argument, so removing or renaming a
 * member stops the build, while the quoted name stays as it is until edited by hand.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/HumanoidLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerNavigationTypes(TypeRegistry& r) {
    // Speed, stopping distance and the stop flag appear twice, as plain fields and through setter
    // operations; the other values are fields only.
    r.add<NavMeshAgent>()
        .field<&NavMeshAgent::speed>("speed")
        .field<&NavMeshAgent::angularSpeed>("angularSpeed")
        .field<&NavMeshAgent::acceleration>("acceleration")
        .field<&NavMeshAgent::stoppingDistance>("stoppingDistance")
        .field<&NavMeshAgent::radius>("radius")
        .field<&NavMeshAgent::height>("height")
        .field<&NavMeshAgent::updatePosition>("updatePosition")
        .field<&NavMeshAgent::updateRotation>("updateRotation")
        .field<&NavMeshAgent::isStopped>("isStopped")
        .op<&NavMeshAgent::ResetPath>("ResetPath")
        .op<&NavMeshAgent::SetDestinationTo>("SetDestinationTo")
        .op<&NavMeshAgent::SetSpeed>("SetSpeed")
        .op<&NavMeshAgent::SetStoppingDistance>("SetStoppingDistance")
        .op<&NavMeshAgent::SetStopped>("SetStopped");
    r.add<CharacterDriver>()
        .field<&CharacterDriver::target>("target")
        .field<&CharacterDriver::repathDistance>("repathDistance")
        .op<&CharacterDriver::SetTarget>("SetTarget")
        .op<&CharacterDriver::ClearTarget>("ClearTarget");
    // Unlike the two types above, this one registers fields and no operations.
    r.add<HumanoidLocomotion>()
        .field<&HumanoidLocomotion::forwardParameter>("forwardParameter")
        .field<&HumanoidLocomotion::turnParameter>("turnParameter")
        .field<&HumanoidLocomotion::onGroundParameter>("onGroundParameter")
        .field<&HumanoidLocomotion::runSpeed>("runSpeed")
        .field<&HumanoidLocomotion::dampTime>("dampTime");
}

}  // namespace bc
