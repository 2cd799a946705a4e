/*
 * Resolves tag names to ids once and then compares ids alone.
 */
#include "game/core/TagList.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

bool TagList::has(const World& world, const std::vector<std::string>& names, const GameObject& o) {
    if (!ids_.found) {
        // Set even when no name resolves, so an empty result is kept and not looked up again.
        ids_.found = true;
        ids_.ids.clear();
        for (const std::string& name : names)
            if (const int id = world.tagId(name); id >= 0) ids_.ids.push_back(id);
    }
    for (const int id : ids_.ids)
        if (id == o.tagId()) return true;
    return false;
}

void TagList::forget() {
    ids_.found = false;
    ids_.ids.clear();
}

}  // namespace bc
