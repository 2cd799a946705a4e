/*
 * Gives each tracked object two blips at creation and on every physics step shows one of them, by
 * the object's distance from the radar. The two blip lists run index for index with the tracked
 * list, and the step handles them in pairs. Blips are never made or removed after creation; a
 * change of layer is all that shows or hides them.
 */
#include "game/effects/Radar.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void Radar::reflect(TypeRegistry& r) {
    r.add<Radar>()
        .field<&Radar::trackedObjects>("trackedObjects")
        .field<&Radar::radarObjects>("radarObjects")
        .field<&Radar::radarPrefab>("radarPrefab")
        .field<&Radar::borderObjects>("borderObjects")
        .field<&Radar::switchDistance>("switchDistance")
        .field<&Radar::helpTransform>("helpTransform");
}

void Radar::onCreate() {
    links_.radarLayer = world().layerId("Radar");
    links_.invisibleLayer = world().layerId("Invisible");
    // Cleared before the template is looked up, so without one both lists stay empty and the
    // physics step has nothing to do.
    radarObjects.clear();
    borderObjects.clear();
    SceneLoader* loader = world().service<SceneLoader>();
    const GameObject* prefab =
        loader && !radarPrefab.empty() ? loader->loadTemplate(radarPrefab.path) : nullptr;
    if (!prefab) return;
    radarObjects.reserve(trackedObjects.size());
    borderObjects.reserve(trackedObjects.size());
    for (const Handle<GameObject>& tracked : trackedObjects) {
        // A missing object keeps its place in the lists, with no blips, so the indices stay in step.
        GameObject* object = tracked.get();
        radarObjects.emplace_back(object ? makeBlip(*prefab, *object) : nullptr);
        borderObjects.emplace_back(object ? makeBlip(*prefab, *object) : nullptr);
    }
}

GameObject* Radar::makeBlip(const GameObject& prefab, GameObject& tracked) {
    // As a child the blip travels with the tracked object, which is why the physics step can read
    // the object's place from its in-range blip.
    return &world().instantiate(prefab, tracked.transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f),
                                &tracked.transform());
}

void Radar::onPhysicsStep() {
    const glm::vec3 centre = transform().position();
    for (std::size_t k = 0; k < radarObjects.size() && k < borderObjects.size(); ++k) {
        GameObject* own = radarObjects[k].get();
        GameObject* edge = borderObjects[k].get();
        if (!own || !edge) continue;
        const glm::vec3 at = own->transform().position();
        // The distance is taken in all three axes, so height counts too; exactly `switchDistance`
        // is still in range.
        const bool inRange = glm::distance(at, centre) <= switchDistance;
        if (!inRange) {
            glm::vec3 forward;
            if (Transform* aim = helpTransform.get()) {
                aim->lookAt(at);
                forward = aim->forward();
            } else {
                // With a `switchDistance` of 0 or more, an object out of range is never at the
                // centre itself, so the vector has a length to normalize.
                forward = glm::normalize(at - centre);
            }
            // Set anew on each step, because the parent carries the edge blip along. With the
            // radar at the origin and a distance of 50, an object at (0, 0, 200) gets its edge
            // blip at (0, 0, 50).
            edge->transform().setPosition(centre + switchDistance * forward);
        }
        show(*edge, !inRange);
        show(*own, inRange);
    }
}

void Radar::show(GameObject& blip, bool shown) {
    const int layer = shown ? links_.radarLayer : links_.invisibleLayer;
    // Without a valid layer id the blip stays on the layer it has.
    if (layer < 0) return;
    blip.setLayer(layer);
    if (Transform* sprite = blip.transform().find(kSpriteName)) sprite->gameObject().setLayer(layer);
}

}  // namespace bc
