#include "game/effects/DisableAllMeshes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace bc {

void DisableAllMeshes::reflect(TypeRegistry& r) {
    r.add<DisableAllMeshes>();
}

void DisableAllMeshes::onCreate() {
    renderers.clear();
    disableAll<MeshRenderer>();
    disableAll<LineRenderer>();
    disableAll<CharacterFigure>();
}

template <class T>
void DisableAllMeshes::disableAll() {
    for (T* r : gameObject().getComponentsInChildren<T>(false)) {
        renderers.emplace_back(r);
        r->setEnabled(false);
    }
}

}  // namespace bc
