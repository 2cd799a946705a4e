#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace bc {

// What hears the answers of path requests queued with the navigation service
// (`NavigationService::queuePath`): the tag it queued the request with, whether a path was found, and
// its corners (empty when none was; good only during the call).
class PathListener {
  public:
    virtual void onPathResult(std::uint32_t tag, bool found, const std::vector<glm::vec3>& corners) = 0;

  protected:
    ~PathListener() = default;
};

}  // namespace bc
