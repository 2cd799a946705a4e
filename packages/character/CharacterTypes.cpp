/*
 * Registers the character package's components by passing the registry to each one's reflect, the
 * camera's occluder fade included.
 */
#include "packages/character/CharacterTypes.h"

#include "packages/character/CameraOccluderFade.h"
#include "packages/character/ThirdPersonCamera.h"
#include "packages/character/ThirdPersonController.h"

namespace bc {

void registerCharacterTypes(TypeRegistry& registry) {
    ThirdPersonController::reflect(registry);
    ThirdPersonCamera::reflect(registry);
    CameraOccluderFade::reflect(registry);
}

}  // namespace bc
