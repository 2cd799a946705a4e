#pragma once
#include <vector>

#include "platform/render/Fog.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Color.h"

namespace bc {

class Light;
class SceneSettings;
class World;

// How the whole scene looks: ambient light, fog, the sky's colour and the sun. A scene sets these through
// its SceneSettings object; game code changes them at run time here (`look->fog.density = 0.03f`).
// The renderer reads them each frame, and the enabled lights from here.
class SceneLook {
  public:
    static constexpr Color kDefaultAmbient{0.21f, 0.23f, 0.26f, 1.f};
    static constexpr Color kDefaultSkybox{0.52f, 0.66f, 0.86f, 1.f};
    static constexpr int kDefaultLightsPerObject = 4;

    // Picks up the lights and the scene settings already in the world.
    explicit SceneLook(World& world);
    ~SceneLook();
    SceneLook(const SceneLook&) = delete;
    SceneLook& operator=(const SceneLook&) = delete;

    Color ambientColor = kDefaultAmbient;
    Fog fog;
    Color skyboxColor = kDefaultSkybox;
    // How many point and spot lights may shine on one object (the nearest and strongest; 0-8).
    int lightsPerObject = kDefaultLightsPerObject;

    // The light set as the sun while it lives; otherwise the first enabled directional light; or null.
    Light* sun() const;
    void setSun(Light* light);  // null: back to the first directional light
    // Enabled lights on active objects, in the order they were enabled.
    const std::vector<Light*>& lights() const { return lights_; }
    // Ambient, fog, sky, sun and the lights per object back to the engine's defaults (a scene without settings).
    void resetToDefaults();

    // ---- for the components ----
    void addLight(Light& light);
    void removeLight(Light& light);
    // The settings of the scene now loaded; when that object goes the look returns to the defaults.
    void apply(const SceneSettings& settings);
    void release(const SceneSettings& settings);

  private:
    World& world_;
    std::vector<Light*> lights_;
    Handle<Light> sun_;
    Handle<const SceneSettings> source_;
};

}  // namespace bc
