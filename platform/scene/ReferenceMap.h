#pragma once
#include <unordered_map>

#include "platform/runtime/Handle.h"

namespace bc {

class Component;

// Original → copy, for every object and component of a copied hierarchy. Re-points the references of
// copied components that lead into the original hierarchy; references that lead outside stay.
class ReferenceMap {
  public:
    void add(const Trackable* original, Trackable* copy) { map_[original] = copy; }
    Trackable* find(const Trackable* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    void remap(Component& copy) const;

  private:
    std::unordered_map<const Trackable*, Trackable*> map_;
};

}  // namespace bc
