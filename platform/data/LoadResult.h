#pragma once
#include <vector>

#include "platform/data/LoadError.h"

namespace bc {

class GameObject;

// What a scene load did: the objects it made at the top of the hierarchy, or why it made nothing.
struct LoadResult {
    std::vector<LoadError> errors;
    std::vector<GameObject*> roots;  // owned by the world; valid until the next unload

    bool ok() const { return errors.empty(); }
};

}  // namespace bc
