/*
 * Builds a pool of inactive pedestrian copies at start and later places one at a node on request.
 * Shoot turns down a node that is already taken, makes one random draw from the pool, positions
 * the pedestrian and switches it on. Template choice, walker seeds and pool draws all come from
 * one fixed-seed generator, so the same order of calls repeats the same draws.
 */
#include "game/enemies/PedestrianManager.h"

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/PedestrianBehaviour.h"
#include "platform/data/SceneLoader.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void PedestrianManager::reflect(TypeRegistry& r) {
    r.add<PedestrianManager>()
        .field<&PedestrianManager::pedsToPool>("pedsToPool")
        .field<&PedestrianManager::noOfPeds>("noOfPeds")
        .field<&PedestrianManager::pooledObjects>("pooledObjects")
        .op<&PedestrianManager::Shoot>("Shoot")
        .op<&PedestrianManager::AddExtraPed>("AddExtraPed");
}

void PedestrianManager::onStart() {
    std::vector<GameObject*> templates;
    if (auto* loader = world().service<SceneLoader>())
        for (const AssetRef& t : pedsToPool)
            if (GameObject* o = t.empty() ? nullptr : loader->loadTemplate(t.path)) templates.push_back(o);
    // Also guards pick: with no templates, size() - 1 would wrap round to the largest size_t.
    if (templates.empty()) return;
    std::uniform_int_distribution<std::size_t> pick(0, templates.size() - 1);
    for (int i = 0; i < noOfPeds; ++i) {
        GameObject& copy = world().instantiate(*templates[pick(links_.rng)], &transform());
        copy.setActive(false);
        if (auto* walker = copy.getComponent<PedestrianBehaviour>())
            walker->reseed(static_cast<std::uint32_t>(links_.rng()));
        pooledObjects.emplace_back(&copy);
    }
}

// With 10 pooled and 4 of them out, about 4 requests in 10 come back null.
GameObject* PedestrianManager::GetPooledObject() {
    if (pooledObjects.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, pooledObjects.size() - 1);
    GameObject* o = pooledObjects[pick(links_.rng)].get();
    if (!o || o->activeSelf()) return nullptr;
    const EnemyAI_Alternate* e = o->getComponent<EnemyAI_Alternate>();
    if (e && e->isDead) return nullptr;
    return o;
}

// Inactive pedestrians are passed over, so a node is free again once its walker is switched off,
// whatever ParentNode still holds.
bool PedestrianManager::occupied(const GameObject& node) const {
    for (const Handle<GameObject>& h : pooledObjects) {
        const GameObject* o = h.get();
        const PedestrianBehaviour* w =
            o && o->activeSelf() ? o->getComponent<PedestrianBehaviour>() : nullptr;
        if (w && w->ParentNode.get() == &node) return true;
    }
    return false;
}

void PedestrianManager::Shoot(GameObject* node) {
    // A node that comes back into sight while its pedestrian is still out gets no second one.
    if (!node || occupied(*node)) return;
    GameObject* ped = GetPooledObject();
    if (!ped) return;
    ped->transform().setPosition(node->transform().position());
    if (auto* walker = ped->getComponent<PedestrianBehaviour>()) {
        walker->ParentNode = node;
        walker->Select_Target_Node();
    }
    if (auto* agent = ped->getComponent<NavMeshAgent>()) {
        agent->speed = kPlacedSpeed;
        agent->stoppingDistance = kStoppingDistance;
    }
    // Switched on last, once position, target and agent settings are in place, so it does not
    // appear where it was put away.
    ped->setActive(true);
}

}  // namespace bc
