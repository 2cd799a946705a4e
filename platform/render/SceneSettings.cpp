/*
 * Pushes this component's values into the world's SceneLook, and does nothing when the world has
 * no such service.
 */
#include "platform/render/SceneSettings.h"

#include "platform/render/SceneLook.h"
#include "platform/scene/World.h"

namespace bc {

void SceneSettings::apply() {
    if (SceneLook* look = world().service<SceneLook>()) look->apply(*this);
}

void SceneSettings::onDestroy() {
    if (SceneLook* look = world().service<SceneLook>()) look->release(*this);
}

}  // namespace bc
