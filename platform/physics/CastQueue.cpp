/*
 * Collects line and sphere casts, runs them as one batch and then calls the listeners on the
 * calling thread. Before any lane starts, each cast is given the index of a tree list in choices_,
 * so the lanes only read the shared lists and write to their own scratch and to the answer slot of
 * each cast. Answers go out only after all casts are done.
 */
#include "platform/physics/CastQueue.h"

#include <utility>

#include "platform/physics/CastListener.h"
#include "platform/runtime/WorkerPool.h"

namespace bc {

namespace {
// Casts a lane takes at the least: fewer are not worth waking a worker for.
constexpr std::size_t kMinShare = 32;
}  // namespace

// One scratch lane exists from the start, for runs without a pool.
CastQueue::CastQueue() : lanes_(1) {}

void CastQueue::add(const Trackable& owner, CastListener& listener, const glm::vec3& from, const glm::vec3& to,
                    float radius, int layerMask, QueryTriggers triggers, std::uint32_t tag) {
    Cast& c = casts_.emplace_back();
    c.owner = HandleBase(&owner);
    c.listener = &listener;
    c.from = from;
    c.to = to;
    c.radius = radius;
    c.layerMask = layerMask;
    c.triggers = triggers;
    c.tag = tag;
}

// Casts with the same mask and trigger rule share one list: masks 1, 1 and 4 under one rule get
// indices 0, 0 and 1. An index is returned because a pointer would dangle when choices_ grows.
int CastQueue::chooseTrees(SceneQueries& queries, int layerMask, QueryTriggers triggers) {
    for (std::size_t i = 0; i < choicesUsed_; ++i)
        if (choices_[i].layerMask == layerMask && choices_[i].triggers == triggers) return static_cast<int>(i);
    if (choicesUsed_ == choices_.size()) choices_.emplace_back();
    TreeChoice& c = choices_[choicesUsed_];
    c.layerMask = layerMask;
    c.triggers = triggers;
    c.trees = queries.treesFor(layerMask, triggers);
    return static_cast<int>(choicesUsed_++);
}

void CastQueue::cast(const Cast& c, const SceneQueries::Trees& trees, SceneQueries::Lane& lane, Answer& a) {
    a.found = c.radius > 0.f
                  ? SceneQueries::sphereCastIn(trees, lane, c.from, c.to, c.radius, c.layerMask, c.triggers, a.hit)
                  : SceneQueries::raycastIn(trees, lane, c.from, c.to, c.layerMask, c.triggers, a.hit);
}

void CastQueue::run(SceneQueries& queries, WorkerPool* pool) {
    if (casts_.empty()) return;
    // Listeners may queue more while answers are handed out: those wait for the next run.
    std::swap(casts_, running_);
    // Resetting the count makes this run ask for its trees again, while the old entries stay as
    // storage to overwrite.
    choicesUsed_ = 0;
    for (Cast& c : running_)
        c.trees = chooseTrees(queries, c.layerMask, c.triggers);
    answers_.assign(running_.size(), Answer{});
    const std::size_t lanes = pool ? static_cast<std::size_t>(pool->lanes()) : 1;
    // Sized before the work starts, since growing the vector later would move scratch that lanes
    // are using.
    if (lanes_.size() < lanes) lanes_.resize(lanes);
    const auto work = [this](std::size_t first, std::size_t last, int lane) {
        SceneQueries::Lane& scratch = lanes_[static_cast<std::size_t>(lane)];
        for (std::size_t i = first; i < last; ++i)
            cast(running_[i], choices_[static_cast<std::size_t>(running_[i].trees)].trees, scratch, answers_[i]);
    };
    if (pool)
        pool->run(running_.size(), work, kMinShare);
    else
        work(0, running_.size(), 0);
    handOut();
}

void CastQueue::handOut() {
    for (std::size_t i = 0; i < running_.size(); ++i) {
        const Cast& c = running_[i];
        if (!c.owner) continue;
        // The hit lives in answers_, which the next run overwrites, so a listener must copy what
        // it wants to keep.
        c.listener->onCastResult(c.tag, answers_[i].found ? &answers_[i].hit : nullptr);
    }
    running_.clear();
}

}  // namespace bc
