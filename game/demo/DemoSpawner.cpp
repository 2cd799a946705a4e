/*
 * Places copies of a prototype on a timer, each with a limited life. onStart arms a repeating call
 * to Spawn by name, the running count picks each copy's place, and Stop cancels the call by the
 * same name.
 */
#include "game/demo/DemoSpawner.h"

#include <spdlog/spdlog.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc {

void DemoSpawner::reflect(TypeRegistry& r) {
    r.add<DemoSpawner>()
        .field<&DemoSpawner::prototype>("prototype")
        .field<&DemoSpawner::interval>("interval")
        .field<&DemoSpawner::lifetime>("lifetime")
        .field<&DemoSpawner::spawned>("spawned")
        .op<&DemoSpawner::Spawn>("Spawn")
        .op<&DemoSpawner::Stop>("Stop");
}

void DemoSpawner::onStart() {
    invokeRepeating("Spawn", interval, interval);
}

void DemoSpawner::Spawn() {
    GameObject* proto = prototype.get();
    if (!proto) return;
    // The remainder wraps the row after five places: counts 0 to 4 give offsets 0, 2, 4, 6 and 8,
    // and count 5 starts again at 0.
    const glm::vec3 at = transform().position() + glm::vec3(2.f * static_cast<float>(spawned % 5), 0.f, 0.f);
    GameObject& copy = world().instantiate(*proto, at, transform().rotation());
    copy.setActive(true);
    world().destroy(copy, lifetime);
    ++spawned;
    spdlog::info("{} made {} #{} at ({:.1f}, {:.1f}, {:.1f})", gameObject().name(), copy.name(), spawned,
                 at.x, at.y, at.z);
}

}  // namespace bc

namespace bc {

void DemoSpawner::Stop() {
    cancelInvoke("Spawn");
    spdlog::info("{} stops after {} copies", gameObject().name(), spawned);
}

}  // namespace bc
