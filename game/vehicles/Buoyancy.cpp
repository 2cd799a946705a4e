/*
 * Keeps a body afloat by applying two accelerations on each physics step, one vertical and one
 * that turns it level. The step first settles which water surface applies, then stops early if the
 * body is outside it or above it. Both are applied as accelerations, so the tuning values do not
 * depend on the body's mass. The surface found by searching is cached along with the time of the
 * next permitted search.
 */
#include "game/vehicles/Buoyancy.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/vehicles/WaterSurface.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {
constexpr double kLookEvery = 1.0;  // game seconds between looks for water while none is found
}

void Buoyancy::reflect(TypeRegistry& r) {
    r.add<Buoyancy>()
        .field<&Buoyancy::water>("water")
        .field<&Buoyancy::floatLine>("floatLine")
        .field<&Buoyancy::stiffness>("stiffness")
        .field<&Buoyancy::damping>("damping")
        .field<&Buoyancy::uprightStiffness>("uprightStiffness")
        .field<&Buoyancy::uprightDamping>("uprightDamping");
}

WaterSurface* Buoyancy::surface() {
    if (WaterSurface* own = water.get()) return own;
    if (WaterSurface* found = links_.found.get()) {
        if (found->covers(gameObject().transform().position())) return found;
        // Floated off its edge (onto the next stretch of a river, or ashore): look again at once.
        links_.found = {};
        // Zero lets the time check below pass in this same call.
        links_.nextLook = 0.0;
    }
    const double now = world().time().time();
    if (now < links_.nextLook) return nullptr;
    links_.nextLook = now + kLookEvery;
    links_.found = Handle<WaterSurface>(WaterSurface::under(world(), gameObject().transform().position()));
    return links_.found.get();
}

void Buoyancy::onPhysicsStep() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body || body->isKinematic || !body->isActiveAndEnabled()) return;
    WaterSurface* w = surface();
    const glm::vec3 at = gameObject().transform().position();
    if (!w || !w->covers(at)) return;
    const float surfaceY = w->heightAt(at, world().time().time());
    if (at.y >= surfaceY) return;  // the body's bottom is clear of the water
    // Depth is positive when the float line is under water. With floatLine 0.2, an origin 0.5
    // below the surface gives 0.3, and one 0.1 below gives -0.1, which weakens the lift.
    lift(*body, surfaceY - (at.y + floatLine));
    level(*body);
}

void Buoyancy::lift(Rigidbody& body, float depth) {
    float weight = 0.f;
    if (body.useGravity)
        if (const auto* physics = world().service<PhysicsWorld>()) weight = -physics->gravity().y;
    // Gravity is cancelled first, so a body at rest balances exactly at depth 0. At depth 0.3 with
    // stiffness 40 and gravity -9.81 it gets 9.81 + 12 = 21.81. The lower bound means the water
    // never pulls the body down.
    const float up = std::max(0.f, weight + stiffness * depth - damping * body.velocity().y);
    body.addForce({0.f, up, 0.f}, ForceMode::Acceleration);
}

void Buoyancy::level(Rigidbody& body) {
    const glm::vec3 up = gameObject().transform().up();
    const glm::vec3 axis = glm::cross(up, glm::vec3(0.f, 1.f, 0.f));
    const float sine = glm::length(axis);
    glm::vec3 turn(0.f);
    // The cross product's length is the sine of the tilt, and its direction is the axis that
    // brings the body upright. Near level that length approaches zero and cannot be divided by, so
    // no turn is applied.
    if (sine > 1e-5f) turn = axis / sine * std::asin(std::min(sine, 1.f)) * uprightStiffness;
    glm::vec3 spin = body.angularVelocity();
    spin.y = 0.f;  // the heading is the paddler's, not the water's
    body.addTorque(glm::degrees(turn) - spin * uprightDamping, ForceMode::Acceleration);
}

}  // namespace bc
