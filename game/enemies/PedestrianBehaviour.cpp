/*
 * Steers a pedestrian from node to node. onStart sets the agent's pace; after that, touching a
 * node draws one of its links at random, and the result goes both into currentTargetNode and to
 * the driver.
 */
#include "game/enemies/PedestrianBehaviour.h"

#include <functional>
#include <string>

#include "game/enemies/Nodes.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void PedestrianBehaviour::reflect(TypeRegistry& r) {
    r.add<PedestrianBehaviour>()
        .field<&PedestrianBehaviour::ParentNode>("ParentNode")
        .field<&PedestrianBehaviour::currentTargetNode>("currentTargetNode")
        .field<&PedestrianBehaviour::speed>("speed")
        .field<&PedestrianBehaviour::nma>("nma")
        .field<&PedestrianBehaviour::aicc>("aicc")
        .op<&PedestrianBehaviour::Select_Target_Node>("Select_Target_Node");
}

void PedestrianBehaviour::onStart() {
    if (NavMeshAgent* a = nma.get()) {
        a->speed = speed;
        a->stoppingDistance = kStoppingDistance;
    }
}

GameObject* PedestrianBehaviour::neighbourOf(const GameObject* node) {
    const Nodes* n = node ? node->getComponent<Nodes>() : nullptr;
    if (!n || n->connect_Nodes.empty()) return nullptr;
    // Equal names give equal seeds and so equal draws. A reseed made earlier has set seeded, and
    // its seed is then kept.
    if (!links_.seeded) reseed(static_cast<std::uint32_t>(std::hash<std::string>{}(gameObject().name())));
    // The bounds are inclusive: three links draw 0 to 2. An empty list would wrap size() - 1 to a
    // huge number, hence the return above.
    std::uniform_int_distribution<std::size_t> pick(0, n->connect_Nodes.size() - 1);
    return n->connect_Nodes[pick(links_.rng)].get();
}

void PedestrianBehaviour::reseed(std::uint32_t seed) {
    links_.seeded = true;
    links_.rng.seed(seed);
}

void PedestrianBehaviour::Select_Target_Node() {
    // This only records the choice; the driver is not told here, unlike in onTriggerEnter.
    currentTargetNode = neighbourOf(ParentNode.get());
}

void PedestrianBehaviour::onTriggerEnter(Collider& other) {
    if (!enabled()) return;
    // A negative id means the tag is not known yet, so the lookup repeats at the next contact
    // until it succeeds.
    if (links_.nodeTag < 0) links_.nodeTag = world().tagId("PedestrianNode");
    GameObject& node = other.gameObject();
    if (links_.nodeTag < 0 || node.tagId() != links_.nodeTag) return;
    // The node it came from may come up again: people turn back.
    GameObject* next = neighbourOf(&node);
    currentTargetNode = next;
    if (CharacterDriver* d = aicc.get()) d->setTarget(next ? &next->transform() : nullptr);
}

}  // namespace bc
