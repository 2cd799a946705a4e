#include "platform/render/RenderTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace bc {

namespace {

void registerCamera(TypeRegistry& r) {
    r.enumeration<CameraClearFlags>("CameraClearFlags", {{"Skybox", int(CameraClearFlags::Skybox)},
                                                         {"SolidColor", int(CameraClearFlags::SolidColor)},
                                                         {"Depth", int(CameraClearFlags::Depth)},
                                                         {"Nothing", int(CameraClearFlags::Nothing)}});
    r.structure<ImageEffectParameter>("ImageEffectParameter")
        .field<&ImageEffectParameter::name>("name")
        .field<&ImageEffectParameter::value>("value");
    r.structure<ImageEffect>("ImageEffect")
        .field<&ImageEffect::material>("material")
        .field<&ImageEffect::parameters>("parameters");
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
        .field<&Camera::imageEffect>("imageEffect");
}

}  // namespace

void registerRenderTypes(TypeRegistry& registry) {
    registerCamera(registry);
}

}  // namespace bc
