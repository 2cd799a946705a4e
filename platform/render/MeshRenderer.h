#pragma once
#include <memory>
#include <string>

#include "platform/render/GltfModel.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

// Draws its object as one greybox shape with a material of the library. The material name is resolved
// once (on creation, or on first use when the library came later) and kept: holding the material keeps it
// alive past the library. An unknown name draws with nothing (the library logs it once).
class MeshRenderer final : public Behaviour {
    BC_COMPONENT(MeshRenderer, Behaviour)
  public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::string material{"Default"};
    bool overrideColor = false;
    Color color{1.f, 1.f, 1.f, 1.f};  // used instead of the material's when overrideColor is set
    // Glow in its own colour (lamps): 0 lit by the scene alone, 1 its full colour even in the dark.
    float emission = 0.f;
    bool castShadows = true;
    bool receiveShadows = true;
    // A static glTF model under the assets folder drawn instead of `mesh`: at the object's position and
    // rotation but its own size (the object's scale stretches the shape only), in its materials' own colours
    // (`color` and the material's colour are the shape's; the material still picks lit or unlit). "" or a
    // model that cannot be used: the greybox shape.
    std::string model;
    // With a model: held on this node of the nearest parent figure's model (a hand's grip: "Grip.R"), the
    // model's origin on the node, its axes the node's (the object's own transform is the fallback's); ""
    // for the object's place. No figure posing a model with that node: the greybox shape where the object is.
    std::string joint;

    // The shared material; null when the name is unknown or there is no library.
    const std::shared_ptr<Material>& sharedMaterial();
    // Switches to another material by name (and drops this object's own copy).
    void setMaterial(std::string name);
    // This object's own copy of its material, made on first call, for changes that are this object's
    // alone. Null when there is no material to copy.
    Material* materialInstance();
    // What the renderer draws with: the instance when there is one, else the shared material.
    const Material* drawMaterial();
    // The colour to draw: the override, else the material's, else white.
    Color drawColor();
    // The model to draw instead of the shape (resolved once through the world's ModelLibrary); null for
    // the shape.
    const std::shared_ptr<const GltfModel>& drawModel();

    void onCreate() override;

  private:
    void resolve();

    // Run-time links: a copy resolves its own.
    struct Live {
        std::shared_ptr<Material> shared;
        std::shared_ptr<Material> instance;
        bool resolved = false;
        std::shared_ptr<const GltfModel> model;
        bool modelResolved = false;
    };
    FreshOnCopy<Live> live_;
};

}  // namespace bc
