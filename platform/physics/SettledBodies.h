#pragma once
#include <cstddef>
#include <vector>

namespace bc {

struct BodyProxy;
class WorkerPool;

// Which bodies' parts surely need nothing this step: every part on the body's own object (itself not
// parented) or on an unchanged chain under a root body, with the same designer values, scale and layer as
// last time. The looking reads only plain values (no transform works out a matrix), so it runs on the
// worker pool; the step then skips those bodies' part sync, which would have found nothing to do. Bodies
// it is unsure of get the full sync.
class SettledBodies {
  public:
    // Without a pool nothing is looked at and no body counts as settled (the sync does the looking).
    void find(const std::vector<BodyProxy*>& bodies, WorkerPool* pool);
    bool settled(std::size_t i) const { return i < settled_.size() && settled_[i]; }

    static bool partsSettled(const BodyProxy& b);

  private:
    std::vector<char> settled_;
};

}  // namespace bc
