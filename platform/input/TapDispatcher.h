#pragma once
#include <vector>

#include "platform/physics/QueryTriggers.h"
#include "platform/runtime/Handle.h"

namespace bc {

class Behaviour;
class World;
struct Pointer;

// Taps on scene colliders: a ray from the main camera through a pointer that went down; the first
// collider it meets (in the camera's layers, within its far plane) has onTap() delivered to the live
// behaviours on its object that listen for it. No camera, no physics service or no hit: nothing happens.
class TapDispatcher {
  public:
    explicit TapDispatcher(World& world);

    // Whether taps land on trigger volumes; by default they pass through them to the solid things the
    // player sees.
    QueryTriggers triggers = QueryTriggers::Ignore;

    // True when the tap hit a collider (whether or not anything listened).
    bool tap(const Pointer& pointer, int screenWidth, int screenHeight);

  private:
    World& world_;
    std::vector<Handle<Behaviour>> listeners_;  // reused: a tap allocates nothing once warm
};

}  // namespace bc
