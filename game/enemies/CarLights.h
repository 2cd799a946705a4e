#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Light;
class MeshRenderer;
class TypeRegistry;

// A traffic car's lights: at night (the scene's sky darker than `nightSky`) its headlights shine as spot
// lights down the road and its lamps glow; by day both are off. Follows the scene's look as it changes.
class CarLights final : public Behaviour {
    BC_COMPONENT(CarLights, Behaviour)
  public:
    std::vector<Handle<Light>> headlights;
    std::vector<Handle<MeshRenderer>> lamps;  // head and tail lamp faces
    float nightSky = 0.25f;                   // the sky's brightness (luma, 0-1) under which it is night
    float lampGlow = 1.2f;                    // the lamps' emission when lit

    bool lit() const { return lit_; }
    // Whether the scene's look is night now.
    bool night() const;

    void onStart() override;
    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    void apply(bool on);
    bool lit_ = false;
    bool applied_ = false;
};

}  // namespace bc
