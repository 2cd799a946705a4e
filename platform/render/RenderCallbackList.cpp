/*
 * Runs a list of camera callbacks that may edit the list while it is being walked. While
 * `running_` is set, the editing methods leave `entries_` the same length: additions queue in
 * `added_` and removals only zero an id. The end of `run` sweeps the zeroed entries, then appends
 * the queued ones in order.
 */
#include "platform/render/RenderCallbackList.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/GuardedCall.h"

namespace bc {

RenderCallbackList::Id RenderCallbackList::add(Callback callback) {
    if (!callback) return 0;
    const Id id = next_++;
    (running_ ? added_ : entries_).push_back(Entry{id, std::move(callback)});
    return id;
}

bool RenderCallbackList::remove(Id id) {
    if (id == 0) return false;
    for (auto* list : {&entries_, &added_}) {
        for (Entry& e : *list) {
            if (e.id != id) continue;
            if (running_) {
                e.id = 0;  // the entry may be the one running: it is swept after the run
                holes_ = true;
            } else {
                list->erase(list->begin() + (&e - list->data()));
            }
            return true;
        }
    }
    return false;
}

void RenderCallbackList::run(Camera& camera, const char* what) {
    if (running_) return;  // a callback that renders again does not recurse into the list
    running_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == 0) continue;
        // The function being called lives inside `entries_`, so the vector must not grow, shift or
        // free this element until the call returns.
        guardedCall(what, camera, [&] { entries_[i].fn(camera); });
    }
    running_ = false;
    if (holes_) {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
        std::erase_if(added_, [](const Entry& e) { return e.id == 0; });
        holes_ = false;
    }
    // Joined after the sweep, so a callback added and removed within one run is never called.
    for (Entry& e : added_)
        entries_.push_back(std::move(e));
    added_.clear();
}

std::size_t RenderCallbackList::size() const {
    const auto live = [](const std::vector<Entry>& v) {
        return static_cast<std::size_t>(
            std::count_if(v.begin(), v.end(), [](const Entry& e) { return e.id; }));
    };
    return live(entries_) + live(added_);
}

void RenderCallbackList::clear() {
    // Entries are only marked, as one may be executing; queued ones have not started and can go at
    // once.
    if (running_) {
        for (Entry& e : entries_)
            e.id = 0;
        added_.clear();
        holes_ = true;
        return;
    }
    entries_.clear();
    added_.clear();
}

}  // namespace bc
