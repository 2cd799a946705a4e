#pragma once
#include <string>
#include <vector>

#include "platform/scene/FreshOnCopy.h"

namespace bc {

class GameObject;
class World;

// A designer's list of tag names as the world's tag ids, looked up on first use; a name the project does
// not declare matches nothing. A copy looks its names up again.
class TagList {
  public:
    // Whether `o` carries one of `names` (the list is read the first time only, until `forget`).
    bool has(const World& world, const std::vector<std::string>& names, const GameObject& o);
    // The names changed: look them up again on the next test.
    void forget();

  private:
    struct Ids {
        bool found = false;
        std::vector<int> ids;
    };
    FreshOnCopy<Ids> ids_;
};

}  // namespace bc
