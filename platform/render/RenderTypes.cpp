/*
 * Tells the type registry the text names of the view's enums, value structures and components, and
 * which members and operations stand behind them. `registerRenderTypes` is the way in: it hands
 * one registry to a helper for each group, and nothing is kept here between calls. Inside a group
 * the enums and small structures are registered ahead of the component that follows them. The
 * registered names are plain strings beside the C++ members, so renaming a member leaves its
 * registered name as it was, while changing a string changes what the registry knows. A new member
 * stays unknown to the registry until a line is added for it.
 */
#include "platform/render/RenderTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneSettings.h"

namespace bc {

namespace {

// Works from the inside out: the clear flags, then one image effect parameter, then the effect
// that holds parameters, and last the camera that refers to them.
void registerCamera(TypeRegistry& r) {
    // Each enumerator is listed by hand with its number taken from the enum itself, so reordering
    // the enum keeps the pairs right, but a new enumerator has no name until it is added to the
    // list.
    r.enumeration<CameraClearFlags>("CameraClearFlags", {{"Skybox", int(CameraClearFlags::Skybox)},
                                                         {"SolidColor", int(CameraClearFlags::SolidColor)},
                                                         {"Depth", int(CameraClearFlags::Depth)},
                                                         {"Nothing", int(CameraClearFlags::Nothing)}});
    // Value structures are given their name here as a string, whereas the `add` calls for
    // components pass only the type.
    r.structure<ImageEffectParameter>("ImageEffectParameter")
        .field<&ImageEffectParameter::name>("name")
        .field<&ImageEffectParameter::value>("value");
    r.structure<ImageEffect>("ImageEffect")
        .field<&ImageEffect::material>("material")
        .field<&ImageEffect::parameters>("parameters");
    // The effect can be reached in two ways: as the plain field `imageEffect`, which names the
    // member itself, and as the operation `SetImageEffect`, which goes through the camera's
    // method.
    r.add<Camera>()
        .field<&Camera::fieldOfView>("fieldOfView")
        .field<&Camera::nearClipPlane>("nearClipPlane")
        .field<&Camera::farClipPlane>("farClipPlane")
        .field<&Camera::depth>("depth")
        .field<&Camera::cullingMask>("cullingMask")
        .field<&Camera::clearColor>("clearColor")
        .field<&Camera::clearFlags>("clearFlags")
        .field<&Camera::targetTexture>("targetTexture")
        .field<&Camera::orthographic>("orthographic")
        .field<&Camera::orthographicSize>("orthographicSize")
        .field<&Camera::imageEffect>("imageEffect")
        .op<&Camera::setImageEffect>("SetImageEffect");
}

// Covers what colours the scene: the lights, and then the fog and scene settings. Fog is
// registered as a structure of its own because `SceneSettings` holds a whole `Fog` as one field.
void registerLook(TypeRegistry& r) {
    r.enumeration<LightType>("LightType", {{"Directional", int(LightType::Directional)},
                                           {"Point", int(LightType::Point)},
                                           {"Spot", int(LightType::Spot)}});
    r.enumeration<LightShadows>("LightShadows", {{"None", int(LightShadows::None)},
                                                 {"Hard", int(LightShadows::Hard)},
                                                 {"Soft", int(LightShadows::Soft)}});
    // The member `lightType` is registered as `type`, the one field here whose two names differ,
    // so searching the code for the registered name does not lead to the member.
    r.add<Light>()
        .field<&Light::lightType>("type")
        .field<&Light::color>("color")
        .field<&Light::intensity>("intensity")
        .field<&Light::range>("range")
        .field<&Light::spotAngle>("spotAngle")
        .field<&Light::shadows>("shadows");
    r.enumeration<FogMode>("FogMode", {{"Linear", int(FogMode::Linear)},
                                       {"Exponential", int(FogMode::Exponential)},
                                       {"ExponentialSquared", int(FogMode::ExponentialSquared)}});
    r.structure<Fog>("Fog")
        .field<&Fog::enabled>("enabled")
        .field<&Fog::color>("color")
        .field<&Fog::mode>("mode")
        .field<&Fog::density>("density")
        .field<&Fog::start>("start")
        .field<&Fog::end>("end");
    // Writing one of these fields changes only the component. The values reach the scene's look
    // when `SceneSettings::apply` runs, which happens on creation and again whenever `Apply` is
    // called, so a change made later needs that call.
    r.add<SceneSettings>()
        .field<&SceneSettings::ambientColor>("ambientColor")
        .field<&SceneSettings::fog>("fog")
        .field<&SceneSettings::skyboxColor>("skyboxColor")
        .field<&SceneSettings::sun>("sun")
        .field<&SceneSettings::lightsPerObject>("lightsPerObject")
        .op<&SceneSettings::apply>("Apply");
}

void registerRenderers(TypeRegistry& r) {
    // The numbers follow the order of the enum, so Box is 0, Capsule is 2 and Plane is 4. A shape
    // inserted in the middle shifts the numbers after it, while the names still find the right
    // shapes.
    r.enumeration<PrimitiveMesh>("PrimitiveMesh", {{"Box", int(PrimitiveMesh::Box)},
                                                   {"Sphere", int(PrimitiveMesh::Sphere)},
                                                   {"Capsule", int(PrimitiveMesh::Capsule)},
                                                   {"Cylinder", int(PrimitiveMesh::Cylinder)},
                                                   {"Plane", int(PrimitiveMesh::Plane)}});
    r.add<MeshRenderer>()
        .field<&MeshRenderer::mesh>("mesh")
        .field<&MeshRenderer::material>("material")
        .field<&MeshRenderer::overrideColor>("overrideColor")
        .field<&MeshRenderer::color>("color")
        .field<&MeshRenderer::emission>("emission")
        .field<&MeshRenderer::castShadows>("castShadows")
        .field<&MeshRenderer::receiveShadows>("receiveShadows")
        .field<&MeshRenderer::model>("model")
        .field<&MeshRenderer::joint>("joint")
        .op<&MeshRenderer::setMaterial>("SetMaterial");
    r.add<LineRenderer>()
        .field<&LineRenderer::positions>("positions")
        .field<&LineRenderer::startWidth>("startWidth")
        .field<&LineRenderer::endWidth>("endWidth")
        .field<&LineRenderer::color>("color")
        .field<&LineRenderer::useWorldSpace>("useWorldSpace")
        .field<&LineRenderer::loop>("loop");
}

// The shape is a nested value like fog: its type enum comes first, then the structure with angle
// and radius, then the particle system that has it as a single field.
void registerParticles(TypeRegistry& r) {
    r.enumeration<ParticleSimulationSpace>(
        "ParticleSimulationSpace",
        {{"Local", int(ParticleSimulationSpace::Local)}, {"World", int(ParticleSimulationSpace::World)}});
    r.enumeration<ParticleShapeType>("ParticleShapeType", {{"Cone", int(ParticleShapeType::Cone)},
                                                           {"Sphere", int(ParticleShapeType::Sphere)}});
    r.structure<ParticleShape>("ParticleShape")
        .field<&ParticleShape::type>("type")
        .field<&ParticleShape::angle>("angle")
        .field<&ParticleShape::radius>("radius");
    using Action = void (ParticleSystem::*)();
    // The casts to `Action` pick the form of `play`, `stop` and `clear` that takes no arguments
    // and returns nothing, since a bare member pointer cannot choose between overloads. `emit` is
    // passed without a cast, so giving it a second overload would make that line ambiguous.
    r.add<ParticleSystem>()
        .field<&ParticleSystem::duration>("duration")
        .field<&ParticleSystem::loop>("loop")
        .field<&ParticleSystem::playOnAwake>("playOnAwake")
        .field<&ParticleSystem::startLifetime>("startLifetime")
        .field<&ParticleSystem::startSpeed>("startSpeed")
        .field<&ParticleSystem::startSize>("startSize")
        .field<&ParticleSystem::startColor>("startColor")
        .field<&ParticleSystem::emissionRate>("emissionRate")
        .field<&ParticleSystem::burstCount>("burstCount")
        .field<&ParticleSystem::maxParticles>("maxParticles")
        .field<&ParticleSystem::gravityModifier>("gravityModifier")
        .field<&ParticleSystem::simulationSpace>("simulationSpace")
        .field<&ParticleSystem::shape>("shape")
        .field<&ParticleSystem::randomSeed>("randomSeed")
        .op<static_cast<Action>(&ParticleSystem::play)>("Play")
        .op<static_cast<Action>(&ParticleSystem::stop)>("Stop")
        .op<static_cast<Action>(&ParticleSystem::clear)>("Clear")
        .op<&ParticleSystem::emit>("Emit");
}

}  // namespace

// `CharacterFigure` lists its own members through its static `reflect`; the other types are
// described by the helpers above.
void registerRenderTypes(TypeRegistry& registry) {
    registerCamera(registry);
    registerLook(registry);
    registerRenderers(registry);
    CharacterFigure::reflect(registry);
    registerParticles(registry);
}

}  // namespace bc
