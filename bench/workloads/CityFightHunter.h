#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/PathListener.h"
#include "platform/physics/CastListener.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Transform;

// One hunter of the city fight. Every physics step it looks for the player along a ray that only
// buildings and the player stop; from its first sight on it strikes every few seconds, landing a hit when
// the player is close. Every frame it walks the last path the navigation gave it, re-asking for one in
// its own slot of frames, and stands still next to the player. Its reach volume (a trigger on a child
// object) meeting the player's capsule counts a contact.
//
// Its rays and path searches are queued with the services, which run them together (on the world's
// worker pool when it has one) and answer in the order asked: the ray before the step's simulation, the
// path after the per-frame calls, when the hunter then walks its frame's step.
class CityFightHunter final : public Behaviour, public CastListener, public PathListener {
    BC_COMPONENT(CityFightHunter, Behaviour)
  public:
    static constexpr float kSpeed = 3.f;           // metres per second along the path
    static constexpr float kStopDistance = 1.f;    // no step when it begins the frame this near the player
    static constexpr float kEyeHeight = 1.3f;      // the ray starts this far above its feet...
    static constexpr float kAimHeight = 0.6f;      // ...and ends this far above the player's
    static constexpr float kAttackInterval = 3.f;  // seconds from the first sight to each strike
    static constexpr float kAttackReach = 2.f;     // metres: a strike from further off misses
    static constexpr int kRepathPeriod = 30;       // frames between its path queries

    Handle<const Transform> target;  // the player
    int slot = 0;          // it asks for a path in the frames whose number % kRepathPeriod equals this
    int sightMask = 0;     // layers that stop its ray: the buildings and the player
    int targetLayer = -1;  // the player's layer: what its ray and its reach volume look for
    float blend = 0.f;     // the animation blend value: its speed of this frame / kSpeed

    bool seen() const { return seen_; }
    const std::vector<glm::vec3>& path() const { return corners_; }

    void onCreate() override;
    void onPhysicsStep() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onCastResult(std::uint32_t tag, const RaycastHit* hit) override;
    void onPathResult(std::uint32_t tag, bool found, const std::vector<glm::vec3>& corners) override;

  private:
    void strike();
    void advance();
    void walk(float dt);

    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;  // the corner it walks to
    double nextAttack_ = 0.0;
    bool seen_ = false;
};

}  // namespace bc
