#pragma once

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class TypeRegistry;

// Copies its prototype (any object, usually an inactive one in the scene) every `interval` seconds in a
// row along +X, and lets each copy live for `lifetime` seconds. Spawning goes on while the spawner is
// inactive (delayed calls do), until Stop.
class DemoSpawner : public Behaviour {
    BC_COMPONENT(DemoSpawner, Behaviour)
  public:
    Handle<GameObject> prototype;
    float interval = 1.f;
    float lifetime = 2.5f;
    int spawned = 0;

    void onStart() override;
    void Spawn();
    void Stop();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
