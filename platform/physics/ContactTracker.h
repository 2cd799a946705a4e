#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PairTable.h"

class btDispatcher;

namespace bc {

class GameObject;
struct ColliderProxy;

// Turns each step's touching pairs into contact reports. Pairs are keyed by the colliders' serials, so a
// collider that left the simulation (switched off, deactivated, destroyed) reports no exit, and one that
// comes back gets a fresh enter. Reports are collected in full, then delivered, checking before every call
// that both colliders are still there: behaviours may destroy or switch off anything in a report.
class ContactTracker {
  public:
    // Reads the dispatcher's manifolds after a step and makes this step's reports.
    void collect(btDispatcher& dispatcher);
    // Calls the behaviours: exits first, then enters and stays, in pair order.
    void deliver();
    // Forgets every pair (the scene is going).
    void clear();
    std::size_t pairCount() const { return previous_.size(); }

  private:
    struct Pair {
        std::uint64_t key = 0;       // both serials, and whether it is a trigger pair
        ColliderProxy* a = nullptr;  // the side that joined the simulation first
        ColliderProxy* b = nullptr;
        std::uint32_t serialA = 0, serialB = 0;
        bool trigger = false;
        bool kept = false;                  // seen again in the next step
        glm::vec3 point{0.f}, normal{0.f};  // normal points from b towards a
        bool alive() const;
    };
    enum class Event : std::uint8_t { Enter, Stay, Exit };
    struct Report {
        Event event;
        const Pair* pair;  // in this step's or the last step's list; both stay put until the next collect
    };

    void addPair(ColliderProxy* a, ColliderProxy* b, const glm::vec3& point, const glm::vec3& normalOnB);
    void deliverSide(const Report& r, bool sideA);
    void deliverTo(GameObject& object, const Report& r, bool sideA);

    std::vector<Pair> current_, previous_;
    PairTable currentTable_, previousTable_;
    std::vector<Report> reports_;
};

}  // namespace bc
