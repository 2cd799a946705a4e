/*
 * Collects timed callbacks under a lock and runs the due ones outside it, so a running callback
 * may itself post or forget. Order follows posting, not due time: posted due 5 then due 3, both
 * run in that order at 6.
 */
#include "packages/adnet/AdCallbackQueue.h"

#include <algorithm>

namespace bc {

void AdCallbackQueue::post(double due, const void* owner, std::function<void()> call) {
    std::lock_guard lock(mutex_);
    entries_.push_back({due, owner, std::move(call)});
}

void AdCallbackQueue::deliver(double now) {
    {
        std::lock_guard lock(mutex_);
        if (entries_.empty()) return;
        // stable_partition keeps the posting order inside both halves.
        auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                           [now](const Entry& e) { return e.due > now; });
        std::move(split, entries_.end(), std::back_inserter(due_));
        entries_.erase(split, entries_.end());
    }
    // Walks the member batch by reference, so a forget() made by one callback is seen by those
    // after it.
    for (Entry& e : due_)
        if (e.call) e.call();
    due_.clear();
}

void AdCallbackQueue::forget(const void* owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    for (Entry& e : due_)
        if (e.owner == owner) e.call = nullptr;  // delivering now: the rest of the batch skips it
}

std::size_t AdCallbackQueue::pending() const {
    std::lock_guard lock(mutex_);
    // Callbacks already moved into the running batch are not counted.
    return entries_.size();
}

}  // namespace bc
