#include "platform/PlatformTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace bc {

void registerPlatformTypes(TypeRegistry& registry) {
    // Each service folder adds its registration here, one line each, as it lands.
    (void)registry;
    registerAnimationTypes(registry);
    registerAudioTypes(registry);
    registerInputTypes(registry);
    registerNavigationTypes(registry);
    registerPhysicsTypes(registry);
    registerRenderTypes(registry);
    registerUiTypes(registry);
}

}  // namespace bc
