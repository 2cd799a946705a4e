/*
 * Collects path requests, searches them as one batch and then calls the listeners on the calling
 * thread. A run swaps the queue into running_, and answers_[i] belongs to running_[i] throughout,
 * which lets lanes finish in any order while the answers go out in queue order. With no mesh the
 * searching is skipped, but each listener whose owner remains still hears a "not found".
 */
#include "platform/navigation/PathQueue.h"

#include <utility>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/PathListener.h"
#include "platform/runtime/WorkerPool.h"

namespace bc {

namespace {
// Searches a lane takes at the least (one is tens of microseconds).
constexpr std::size_t kMinShare = 4;
constexpr std::size_t kCornerCapacity = 64;
}  // namespace

// The owner is tracked by handle but the listener is a plain pointer, so the listener must live at
// least as long as its owner.
void PathQueue::add(const Trackable& owner, PathListener& listener, const glm::vec3& from, const glm::vec3& to,
                    std::uint32_t tag) {
    Request& r = requests_.emplace_back();
    r.owner = HandleBase(&owner);
    r.listener = &listener;
    r.from = from;
    r.to = to;
    r.tag = tag;
}

bool PathQueue::searchesFor(const NavMesh& mesh, std::size_t lanes) {
    while (searches_.size() < lanes) {
        std::unique_ptr<NavMeshSearch> s = mesh.makeSearch();
        if (!s) return false;
        searches_.push_back(std::move(s));
    }
    return true;
}

void PathQueue::run(NavMesh* mesh, WorkerPool* pool) {
    if (requests_.empty()) return;
    // Listeners may queue more while answers are handed out: those wait for the next run.
    std::swap(requests_, running_);
    // The answers only grow, so slots past running_.size() may hold old results and are not read.
    if (answers_.size() < running_.size()) answers_.resize(running_.size());
    for (std::size_t i = 0; i < running_.size(); ++i) {
        answers_[i].found = false;
        answers_[i].corners.clear();
        answers_[i].corners.reserve(kCornerCapacity);
    }
    std::size_t lanes = pool ? static_cast<std::size_t>(pool->lanes()) : 1;
    // If only 2 of 4 searches can be made, lanes becomes 2, no longer matches the pool, and the
    // whole batch runs here on search 0. With none made, nothing is searched.
    if (mesh && !searchesFor(*mesh, lanes)) lanes = searches_.size();
    if (mesh && lanes > 0) {
        const auto work = [this, mesh](std::size_t first, std::size_t last, int lane) {
            NavMeshSearch& search = *searches_[static_cast<std::size_t>(lane)];
            for (std::size_t i = first; i < last; ++i)
                answers_[i].found = mesh->findPath(search, running_[i].from, running_[i].to, answers_[i].corners);
        };
        if (pool && lanes == static_cast<std::size_t>(pool->lanes()))
            pool->run(running_.size(), work, kMinShare);
        else
            work(0, running_.size(), 0);
    }
    handOut();
}

void PathQueue::handOut() {
    for (std::size_t i = 0; i < running_.size(); ++i) {
        const Request& r = running_[i];
        // Checked just before each call, as an earlier listener may have destroyed this owner.
        if (!r.owner) continue;
        r.listener->onPathResult(r.tag, answers_[i].found, answers_[i].corners);
    }
    running_.clear();
}

}  // namespace bc
