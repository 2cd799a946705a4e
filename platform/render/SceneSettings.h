#pragma once
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/SceneLook.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace bc {

// Put on one object of a scene file: sets the scene's look (ambient, fog, sky, sun, lights per object) when the scene is
// created. When the object goes the look returns to the defaults, so the next scene starts clean.
class SceneSettings final : public Component {
    BC_COMPONENT(SceneSettings, Component)
  public:
    Color ambientColor = SceneLook::kDefaultAmbient;
    Fog fog;
    Color skyboxColor = SceneLook::kDefaultSkybox;
    Handle<Light> sun;  // none: the first directional light
    int lightsPerObject = SceneLook::kDefaultLightsPerObject;  // point and spot lights on one object, 0-8

    // Sets the look again from these values (after game code has changed it).
    void apply();

    void onCreate() override { apply(); }
    void onDestroy() override;
};

}  // namespace bc
