/*
 * Makes a fixed set of copies from the templates at start and keeps them inactive under the pool's
 * own transform. An object's active state is the only record of whether it is free:
 * GetPooledObject hands out an inactive one, and Shoot and InitialTracks place it and activate it.
 * No copies are added later.
 */
#include "game/enemies/TrafficPool.h"

#include "platform/data/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

Handle<TrafficPool> TrafficPool::SharedInstance;

void TrafficPool::reflect(TypeRegistry& r) {
    r.add<TrafficPool>()
        .field<&TrafficPool::pooledObjects>("pooledObjects")
        .field<&TrafficPool::objectsToPool>("objectsToPool")
        .field<&TrafficPool::amountToPool>("amountToPool")
        .field<&TrafficPool::poolStartPos>("poolStartPos")
        .field<&TrafficPool::temp>("temp")
        .op<&TrafficPool::InitialTracks>("InitialTracks");
}

void TrafficPool::onCreate() {
    // A pool created later replaces the earlier one here.
    SharedInstance = this;
}

void TrafficPool::onStart() {
    pooledObjects.clear();
    std::vector<GameObject*> templates;
    // Empty or unloadable entries are left out, so temp indexes this filtered list and not
    // objectsToPool.
    if (auto* loader = world().service<SceneLoader>())
        for (const AssetRef& t : objectsToPool)
            if (GameObject* o = t.empty() ? nullptr : loader->loadTemplate(t.path)) templates.push_back(o);
    if (templates.empty()) return;
    Transform& self = transform();
    for (int i = 0; i < amountToPool; ++i) {
        // temp is a registered field and may start out of range. With three templates, five copies
        // and temp at 0, the copies use 0, 1, 2, 0, 1 and temp ends at 2.
        if (temp < 0 || temp >= static_cast<int>(templates.size())) temp = 0;
        GameObject& copy =
            world().instantiate(*templates[static_cast<std::size_t>(temp)], self.position(), self.rotation());
        copy.transform().setParent(&self, true);
        copy.setActive(false);
        pooledObjects.emplace_back(&copy);
        ++temp;
        if (temp >= static_cast<int>(templates.size())) temp = 0;
    }
}

GameObject* TrafficPool::GetPooledObject() const {
    for (const Handle<GameObject>& h : pooledObjects)
        if (GameObject* o = h.get(); o && !o->activeInHierarchy()) return o;
    return nullptr;
}

void TrafficPool::Shoot(float moveDelta, float lanePosition) {
    GameObject* o = GetPooledObject();
    // When every object is in use the request is dropped.
    if (!o) return;
    const GameObject* start = poolStartPos.get();
    const float height = start ? start->transform().position().y : 0.f;
    o->transform().setLocalPosition({lanePosition, height, moveDelta});
    o->setActive(true);
}

void TrafficPool::InitialTracks() {
    for (int i = 1; i <= 6; ++i) {
        GameObject* o = GetPooledObject();
        if (!o) continue;
        // The shift is relative to where the object stands, giving offsets of 50 to 300 along
        // world x. Activating it next makes the following search return a different object.
        o->transform().translate({50.f * static_cast<float>(i), 0.f, 0.f}, Space::World);
        o->setActive(true);
    }
}

}  // namespace bc
