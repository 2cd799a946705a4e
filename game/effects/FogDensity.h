#pragma once
#include "platform/render/FogMode.h"
#include "platform/render/RenderCallbackList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class Camera;
class TypeRegistry;

// One camera's own fog: the scene's fog is saved just before the camera renders, replaced by this one's
// when `fog` is set, and put back just after, so the other cameras see the scene's.
class FogDensity : public Behaviour {
    BC_COMPONENT(FogDensity, Behaviour)
  public:
    enum class FogModes { Exponential = 0, ExponentialSquared = 1, Linear = 2 };

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogDensity = 0.01f;
    FogModes fogMode = FogModes::Exponential;

    // The scene's fog as it was before the camera rendered.
    bool previousFog = false;
    Color previousFogColor{0.5f, 0.5f, 0.5f, 1.f};
    float previousFogDensity = 0.f;
    FogModes previousFogMode = FogModes::Exponential;

    void onEnable() override;
    void onDisable() override;
    void beforeRender();
    void afterRender();

    static FogModes toModes(FogMode mode);
    static FogMode toEngine(FogModes mode);
    static void reflect(TypeRegistry& r);

  private:
    struct Links {  // run-time: a copy registers its own
        Camera* camera = nullptr;
        RenderCallbackList::Id before = 0, after = 0;
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }
    };
    Links links_;
};

}  // namespace bc
