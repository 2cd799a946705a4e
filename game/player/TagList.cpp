/*
 * Tests an object's tag against names that are turned into numeric ids on first use.
 */
#include "game/player/TagList.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

bool TagList::has(const World& world, const std::vector<std::string>& names, const GameObject& o) {
    if (!found_) {
        // Set even if no name is found, so an empty result is kept too.
        found_ = true;
        ids_.clear();
        for (const std::string& name : names)
            if (const int id = world.tagId(name); id >= 0) ids_.push_back(id);
    }
    for (const int id : ids_)
        if (id == o.tagId()) return true;
    return false;
}

void TagList::forget() {
    found_ = false;
    ids_.clear();
}

}  // namespace bc
