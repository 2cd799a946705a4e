#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class Rigidbody;
class TypeRegistry;
class WaterSurface;

// Floats its object's body on water: below the surface the body is lifted by a spring about its float
// line (`floatLine` metres above the object's origin rides at the surface), damped up and down, and
// turned back level, so it settles with that line at the surface and bobs with the waves. `water` is the
// surface it floats on; empty, it looks for one under it (once a second while it finds none). Out of the
// water, without a body, or on a kinematic one, it does nothing.
class Buoyancy : public Behaviour {
    BC_COMPONENT(Buoyancy, Behaviour)
  public:
    Handle<WaterSurface> water;
    float floatLine = 0.2f;
    float stiffness = 40.f;       // lift per metre below the float line, m/s² per m
    float damping = 6.f;          // per second, up and down
    float uprightStiffness = 20.f;  // per second squared, turning back level
    float uprightDamping = 4.f;     // per second

    // The surface it floats on now (its own, or the one it found), or null.
    WaterSurface* surface();

    void onPhysicsStep() override;

    static void reflect(TypeRegistry& r);

  private:
    void lift(Rigidbody& body, float depth);
    void level(Rigidbody& body);

    struct Links {
        Handle<WaterSurface> found;
        double nextLook = 0.0;
    };
    FreshOnCopy<Links> links_;
};

}  // namespace bc
