/*
 * Gives tests a component whose public fields show what was loaded or called. Each operation
 * writes to a field, so the effect of a call can be read back from the object.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Door.h"
#include "Waypoint.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/EventList.h"
#include "platform/scene/GameObject.h"

namespace bc::test {

// The numbers matter, as a scene file may give a mode by name or by number; 7 is refused.
enum class Mode { Idle = 0, Patrol = 1, Chase = 2 };

// A behaviour with a field of every kind a scene file can set, and operations of every argument kind.
class Probe : public Behaviour {
    BC_COMPONENT(Probe, Behaviour)
  public:
    void Add(int n) { count += n; }
    void Rename(std::string s) { label = std::move(s); }
    void SetSpeed(float s) { speed = s; }
    void Ping() { ++pings; }
    void Aim(GameObject* o) { target = Handle<GameObject>(o); }
    void Follow(Door* d) { door = Handle<Door>(d); }
    // Two arguments are one more than an event action can pass, so a scene naming this operation
    // is refused.
    void Place(int n, float s) {
        count = n;
        speed = s;
    }

    bool flag = false;
    int count = 0;
    float speed = 1.f;
    std::string label;
    glm::vec3 offset{0.f};
    Color tint;
    Mode mode = Mode::Idle;
    std::vector<int> numbers;
    std::vector<Waypoint> route;
    Waypoint home;
    Handle<GameObject> target;
    Handle<Door> door;
    AssetRef sound;
    // glm takes w first, so this is no rotation.
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    EventList onHit;
    int pings = 0;
};

}  // namespace bc::test
