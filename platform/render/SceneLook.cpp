/*
 * Holds the world's current look and its list of enabled lights, and registers itself as a world
 * service. Settings are copied in by `apply`, so later edits here do not touch the settings
 * object, and `source_` remembers whose values were last applied.
 */
#include "platform/render/SceneLook.h"

#include <algorithm>

#include "platform/render/Light.h"
#include "platform/render/SceneSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

SceneLook::SceneLook(World& world) : world_(world) {
    world_.setService(this);
    // Lights enabled before this service existed could not have reported to it, so they are
    // gathered here.
    for (Component* c : world_.findComponents(Light::staticType()))
        if (static_cast<Light*>(c)->isActiveAndEnabled()) addLight(*static_cast<Light*>(c));
    if (auto* settings = world_.findComponent<SceneSettings>()) apply(*settings);
}

SceneLook::~SceneLook() {
    // Another look may have taken the service slot since; that one is left in place.
    if (world_.service<SceneLook>() == this) world_.setService<SceneLook>(nullptr);
}

Light* SceneLook::sun() const {
    if (Light* chosen = sun_.get()) return chosen;
    for (Light* l : lights_)
        if (l->lightType == LightType::Directional) return l;
    return nullptr;
}

void SceneLook::setSun(Light* light) {
    sun_ = Handle<Light>(light);
}

void SceneLook::resetToDefaults() {
    ambientColor = kDefaultAmbient;
    fog = Fog{};
    skyboxColor = kDefaultSkybox;
    lightsPerObject = kDefaultLightsPerObject;
    sun_.reset();
}

void SceneLook::addLight(Light& light) {
    // A light reported twice is kept once, at its first place.
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}

void SceneLook::removeLight(Light& light) {
    std::erase(lights_, &light);
}

void SceneLook::apply(const SceneSettings& settings) {
    ambientColor = settings.ambientColor;
    fog = settings.fog;
    skyboxColor = settings.skyboxColor;
    lightsPerObject = settings.lightsPerObject;
    sun_ = settings.sun;
    source_ = Handle<const SceneSettings>(settings);
}

void SceneLook::release(const SceneSettings& settings) {
    // If a new scene's settings were applied before the old ones go, the late release must not
    // wipe them.
    if (source_.get() != &settings) return;
    resetToDefaults();
    source_.reset();
}

}  // namespace bc
