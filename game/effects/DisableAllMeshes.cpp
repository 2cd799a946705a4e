#include "game/effects/DisableAllMeshes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

void DisableAllMeshes::reflect(TypeRegistry& r) {
    r.add<DisableAllMeshes>();
}

void DisableAllMeshes::onCreate() {
    renderers.clear();
    hideUnder(gameObject());
}

// Children switched off themselves are left out with everything under them. Their own flags are read, not
// the hierarchy's: this runs while the hierarchy is still being switched on, its children after it.
void DisableAllMeshes::hideUnder(GameObject& object) {
    for (const auto& c : object.components()) {
        const ComponentType& type = c->type();
        if (&type != &MeshRenderer::staticType() && &type != &LineRenderer::staticType() &&
            &type != &CharacterFigure::staticType())
            continue;
        auto& drawn = static_cast<Behaviour&>(*c);
        renderers.emplace_back(&drawn);
        drawn.setEnabled(false);
    }
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) hideUnder(child->gameObject());
}

}  // namespace bc
