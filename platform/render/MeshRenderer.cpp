/*
 * Links a renderer component to its material and model on demand and keeps the results. Drawing
 * prefers the object's own material copy, then the shared one, resolving the name first if that is
 * still to be done.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MaterialLibrary.h"
#include "platform/render/ModelLibrary.h"
#include "platform/scene/World.h"

namespace bc {

void MeshRenderer::resolve() {
    const MaterialLibrary* library = attached() ? world().service<MaterialLibrary>() : nullptr;
    if (!library) return;  // tried again on the next use
    live_.shared = library->find(material);
    // Set even when find gave null, so an unknown name is not looked up again until setMaterial.
    live_.resolved = true;
}

void MeshRenderer::onCreate() {
    resolve();
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
    if (!live_.resolved) resolve();
    return live_.shared;
}

void MeshRenderer::setMaterial(std::string name) {
    material = std::move(name);
    live_.shared.reset();
    // The old copy must go too, or drawMaterial would keep preferring it over the new material.
    live_.instance.reset();
    live_.resolved = false;
    resolve();
}

Material* MeshRenderer::materialInstance() {
    if (!live_.instance) {
        if (const auto& shared = sharedMaterial()) live_.instance = shared->makeInstance();
    }
    return live_.instance.get();
}

const Material* MeshRenderer::drawMaterial() {
    if (live_.instance) return live_.instance.get();
    return sharedMaterial().get();
}

Color MeshRenderer::drawColor() {
    if (overrideColor) return color;
    const Material* m = drawMaterial();
    return m ? m->color() : Color{};
}

const std::shared_ptr<const GltfModel>& MeshRenderer::drawModel() {
    if (!live_.modelResolved) {
        // Marked before the lookup, so a null result is kept as well.
        live_.modelResolved = true;
        ModelLibrary* library = attached() && !model.empty() ? world().service<ModelLibrary>() : nullptr;
        live_.model = library ? library->find(model) : nullptr;
    }
    return live_.model;
}

}  // namespace bc
