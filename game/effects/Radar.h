#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class GameObject;
class Transform;
class TypeRegistry;

// Puts a blip on each tracked object for the minimap camera: its own blip while it is within
// `switchDistance` of the radar, else a second blip on the sphere of that radius in its direction. Which
// blip shows is only a matter of layers: "Radar" (the minimap camera draws it) or "Invisible" (it does
// not). Blips are copies of `radarPrefab`, made once at start-up as children of their tracked objects;
// each has a child "radarSprite" that carries its picture.
class Radar : public Behaviour {
    BC_COMPONENT(Radar, Behaviour)
  public:
    static constexpr const char* kSpriteName = "radarSprite";

    std::vector<Handle<GameObject>> trackedObjects;
    std::vector<Handle<GameObject>> radarObjects;   // the in-range blips, in trackedObjects' order
    AssetRef radarPrefab;                           // a template
    std::vector<Handle<GameObject>> borderObjects;  // the edge blips, same order
    float switchDistance = 0.f;
    Handle<Transform> helpTransform;  // aims from the radar at a far blip; without one the radar aims itself

    // Makes the two blips of every tracked object (replacing both lists).
    void onCreate() override;
    // Shows each object's in-range or edge blip and places the edge blip of those out of range.
    void onPhysicsStep() override;

    static void reflect(TypeRegistry& r);

  private:
    GameObject* makeBlip(const GameObject& prefab, GameObject& tracked);
    void show(GameObject& blip, bool shown);

    struct Links {
        int radarLayer = -1;
        int invisibleLayer = -1;
    };
    FreshOnCopy<Links> links_;
};

}  // namespace bc
