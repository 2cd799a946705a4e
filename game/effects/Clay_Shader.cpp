/*
 * Keeps one material per component and makes it the camera's image effect. onCreate looks up the
 * shader and the backdrop image, onEnable hooks renderImage into the camera's before-render
 * callbacks, and each render then feeds the material the current clock, tile and settings.
 * onUpdate copies the shared statics into the instance, so Threshold and DotSize are changed at
 * run time through those. onDisable unhooks and gives the camera back its earlier effect.
 */
#include "game/effects/Clay_Shader.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

float Clay_Shader::ChangeDotSize = 1.f;
float Clay_Shader::ChangeThreshold = 0.f;

void Clay_Shader::reflect(TypeRegistry& r) {
    r.add<Clay_Shader>()
        .field<&Clay_Shader::Background>("Background")
        .field<&Clay_Shader::DotSize>("DotSize")
        .field<&Clay_Shader::Inverse>("Inverse")
        .field<&Clay_Shader::Threshold>("Threshold")
        .field<&Clay_Shader::TimeX>("TimeX");
}

// std::round takes halves away from zero, so exact halves are settled here by the parity of the
// floor. For -2.5 the floor is -3, fmod gives -1, and the result is -3 + 1 = -2.
float Clay_Shader::roundHalfEven(float v) {
    const float down = std::floor(v);
    const float rest = v - down;
    if (rest != 0.5f) return std::round(v);
    return std::fmod(down, 2.f) == 0.f ? down : down + 1.f;
}

glm::vec2 Clay_Shader::backgroundOffset(float background) {
    static constexpr glm::vec2 kTiles[9] = {{0.75f, 0.5f}, {0.f, 0.25f},  {0.25f, 0.25f}, {0.5f, 0.25f}, {0.75f, 0.25f},
                                            {0.f, 0.f},    {0.25f, 0.f}, {0.5f, 0.f},    {0.75f, 0.f}};
    // The exact comparison relies on onUpdate having rounded Background to a whole number; 4 gives
    // (0.75, 0.25).
    for (int i = 0; i < 9; ++i)
        if (background == static_cast<float>(i)) return kTiles[i];
    return {0.f, 0.f};
}

void Clay_Shader::onCreate() {
    SCMaterial.reset();  // a copy makes its own on its first render
    // The statics take this component's values, so the clay component created last decides the
    // look for them all.
    ChangeThreshold = Threshold;
    ChangeDotSize = DotSize;
    const MaterialLibrary* library = world().service<MaterialLibrary>();
    shaderFound_ = library && library->findShader(kShader);
    // The backdrop sheet, when the assets hold it as an image.
    Texture2.clear();
    if (library && std::filesystem::is_regular_file(library->assetsRoot() / kTexture)) Texture2 = kTexture;
}

void Clay_Shader::onEnable() {
    links_.camera = gameObject().getComponent<Camera>();
    if (!links_.camera) return;
    links_.previousEffect = links_.camera->imageEffect.material;
    links_.callback = links_.camera->beforeRender().add([this](Camera& c) { renderImage(c); });
}

void Clay_Shader::onDisable() {
    if (Camera* camera = links_.camera) {
        camera->beforeRender().remove(links_.callback);
        // The earlier effect returns only while the camera still shows this material, so one set
        // since by other code is kept. The test needs the material's name, so it comes before
        // dropMaterial.
        if (SCMaterial && camera->imageEffect.material == SCMaterial->name())
            camera->setImageEffect(links_.previousEffect);
    }
    links_.callback = 0;
    links_.camera = nullptr;
    dropMaterial();
}

void Clay_Shader::onUpdate() {
    Threshold = ChangeThreshold;
    DotSize = ChangeDotSize;
    Background = roundHalfEven(Background);
    Inverse = roundHalfEven(Inverse);
}

void Clay_Shader::renderImage(Camera& camera) {
    // Without its shader the camera's picture is left as it is.
    if (!shaderFound_) return;
    TimeX += time().deltaTime();
    if (TimeX > kClockWrap) TimeX = 0.f;
    if (!SCMaterial) makeMaterial();
    // Without a library there is still no material; the next render tries again.
    if (!SCMaterial) return;
    Material& m = *SCMaterial;
    const glm::vec2 tile = backgroundOffset(Background);
    const auto& id = links_.ids;
    m.setFloat(id[0], TimeX);
    m.setFloat(id[1], Threshold);
    m.setFloat(id[2], DotSize);
    m.setFloat(id[3], tile.x);
    m.setFloat(id[4], tile.y);
    m.setFloat(id[5], Inverse);
    if (camera.imageEffect.material != m.name()) camera.setImageEffect(m.name());
}

void Clay_Shader::makeMaterial() {
    MaterialLibrary* library = world().service<MaterialLibrary>();
    if (!library) return;
    // One per component, never saved: named after its object and its place in memory.
    Material m("ClayShader/Clay (" + gameObject().name() + " " +
                   std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ")",
               std::string(kShader), library->propertyNames());
    // Property ids once; the backdrop is set once, as it never changes.
    static constexpr std::string_view kFloats[] = {"_TimeX",       "_Distortion",  "_DotSize",
                                                   "_BackGroundX", "_BackGroundY", "_Inverse"};
    // The order of kFloats must match the indices used in renderImage: slot 1 is _Distortion,
    // which receives Threshold.
    for (std::size_t i = 0; i < links_.ids.size(); ++i)
        links_.ids[i] = m.propertyId(kFloats[i]);
    m.setTexture(m.propertyId("_MainTex2"), Texture2);
    SCMaterial = library->add(std::move(m));
}

void Clay_Shader::dropMaterial() {
    if (!SCMaterial) return;
    if (MaterialLibrary* library = world().service<MaterialLibrary>()) library->remove(SCMaterial->name());
    SCMaterial.reset();
}

}  // namespace bc
