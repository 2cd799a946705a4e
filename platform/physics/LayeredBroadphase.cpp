/*
 * Finds the boxes that may touch, keeping a separate bounding-volume tree for each distinct pair
 * of filter group and mask, so that trees whose contents cannot meet are never searched against
 * each other. A proxy is filed in its tree when created and re-filed when its box leaves the
 * larger box it was filed with; either puts it in a queue. calculateOverlappingPairs searches for
 * the queued proxies only, then drops pairs that have parted. Ray and box tests therefore see a
 * change at once, while the pair cache lags until that call.
 */
#include "platform/physics/LayeredBroadphase.h"

#include <algorithm>

#include "platform/physics/LayerMask.h"
#include "platform/physics/SimObject.h"

namespace bc {

namespace {

constexpr btScalar kMargin = 0.1f;     // a moving box is filed this much larger on every side,
constexpr btScalar kAheadSteps = 4.f;  // and stretched ahead by this many of its last moves,
constexpr btScalar kMaxAhead = 0.5f;   // but no further: a jump across the map is no speed
constexpr int kRebuildAfter = 64;      // boxes joining a tree at once (a scene load)
constexpr int kBottomUpLeaves = 128;   // groups this small are paired up best-first (slower, tighter)
constexpr int kReinsertsPerLeaf = 4;

// A leaf's data is stored as a Proxy* turned into void* and read back here as its base, so
// btBroadphaseProxy has to stay at the very start of Proxy.
struct RayTester final : btDbvt::ICollide {
    btBroadphaseRayCallback* callback = nullptr;
    void Process(const btDbvtNode* leaf) override {
        callback->process(static_cast<btBroadphaseProxy*>(leaf->data));
    }
};

struct BoxTester final : btDbvt::ICollide {
    btBroadphaseAabbCallback* callback = nullptr;
    void Process(const btDbvtNode* leaf) override {
        callback->process(static_cast<btBroadphaseProxy*>(leaf->data));
    }
};

// -1 means the group names no single layer; such a tree is then held back by no layer mask and no
// matrix row.
int layerOf(int group) {
    const int layer = layerOfGroup(group);
    return layer >= 0 && layer < 32 ? layer : -1;
}

// The box as Bullet works it out each step: to the bit, or it moved.
bool sameCorner(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

}  // namespace

LayeredBroadphase::LayeredBroadphase(const std::array<std::uint32_t, 32>& collidesWith)
    : collidesWith_(collidesWith), pairs_(std::make_unique<btHashedOverlappingPairCache>()) {}

LayeredBroadphase::~LayeredBroadphase() = default;

bool LayeredBroadphase::mayHold(const Tree& t, int layerMask, bool triggers) {
    return t.mask != 0 && (triggers || !t.triggers) &&
           (t.layer < 0 || LayerMask::contains(layerMask, t.layer));
}

// Empty trees are listed too, since boxes may join one without changing the version. The result
// refers to a cache slot that a later call with other arguments can refill, so it is for immediate
// use.
const std::vector<const LayeredBroadphase::Tree*>& LayeredBroadphase::treesFor(int layerMask, bool triggers) {
    const int version = static_cast<int>(trees_.size());  // trees are only ever added
    for (const Choice& c : choices_)
        if (c.version == version && c.layerMask == layerMask && c.triggers == triggers) return c.trees;
    Choice& c = choices_[nextChoice_];
    nextChoice_ = (nextChoice_ + 1) % choices_.size();
    c.layerMask = layerMask;
    c.triggers = triggers;
    c.version = version;
    c.trees.clear();
    for (const auto& t : trees_)
        if (mayHold(*t, layerMask, triggers)) c.trees.push_back(t.get());
    return c.trees;
}

// Both masks must accept the other group, but one direction of the layer matrix is enough: if row
// 3 has bit 5 and row 5 lacks bit 3, the trees still meet. The answer is stored in `meets` when a
// tree is made, so later changes to the matrix do not reach existing trees.
bool LayeredBroadphase::canMeet(const Tree& a, const Tree& b) const {
    if (!(a.group & b.mask) || !(b.group & a.mask)) return false;
    if (a.layer < 0 || b.layer < 0) return true;
    return ((collidesWith_[static_cast<std::size_t>(a.layer)] >> b.layer) & 1u) ||
           ((collidesWith_[static_cast<std::size_t>(b.layer)] >> a.layer) & 1u);
}

int LayeredBroadphase::treeFor(int group, int mask) {
    for (std::size_t i = 0; i < trees_.size(); ++i)
        if (trees_[i]->group == group && trees_[i]->mask == mask) return static_cast<int>(i);
    auto made = std::make_unique<Tree>();
    made->group = group;
    made->mask = mask;
    made->layer = layerOf(group);
    made->triggers = (group & (kGroupStaticTrigger | kGroupBodyTrigger)) != 0;
    made->still = (group & kGroupAll & ~(kGroupStaticSolid | kGroupStaticTrigger)) == 0;
    trees_.push_back(std::move(made));
    const int index = static_cast<int>(trees_.size()) - 1;
    Tree& t = *trees_.back();
    // The loop includes the new tree itself, so objects sharing a group and mask can meet each
    // other. Other links are entered on both sides, which lets a search from either proxy find the
    // pair.
    for (int i = 0; i <= index; ++i) {
        Tree& other = *trees_[static_cast<std::size_t>(i)];
        if (!canMeet(t, other)) continue;
        t.meets.push_back(i);
        if (i != index) other.meets.push_back(index);
    }
    return index;
}

const LayeredBroadphase::Tree* LayeredBroadphase::treeOf(const btBroadphaseProxy* proxy) const {
    const auto* p = static_cast<const Proxy*>(proxy);
    if (!p || !p->live || p->tree < 0 || p->tree >= static_cast<int>(trees_.size())) return nullptr;
    return trees_[static_cast<std::size_t>(p->tree)].get();
}

const btDbvtVolume& LayeredBroadphase::filedBox(const btBroadphaseProxy* proxy) {
    return static_cast<const Proxy*>(proxy)->filed;
}

void LayeredBroadphase::queue(Proxy& p) {
    parted_ = true;
    // Already listed: the place must not change, because PairFinder compares places and
    // destroyProxy uses them as indices.
    if (p.queued >= 0) return;
    p.queued = static_cast<int>(queue_.size());
    queue_.push_back(&p);
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                                  void* userPtr, int group, int mask, btDispatcher*) {
    Proxy* p = &pool_.take();
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = group;
    p->m_collisionFilterMask = mask;
    p->m_uniqueId = ++nextId_;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->tree = treeFor(group, mask);
    Tree& t = *trees_[static_cast<std::size_t>(p->tree)];
    // A newcomer is filed at its own size: most never move.
    p->filed = btDbvtVolume::FromMM(aabbMin, aabbMax);
    p->leaf = t.boxes.insert(p->filed, p);
    p->live = true;
    ++t.joined;
    t.joinedThisStep = true;
    queue(*p);
    return p;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    trees_[static_cast<std::size_t>(p->tree)]->boxes.remove(p->leaf);
    p->leaf = nullptr;
    // The entry is blanked, not erased, so the places stored in the other queued proxies stay
    // right.
    if (p->queued >= 0) queue_[static_cast<std::size_t>(p->queued)] = nullptr;
    p->queued = -1;
    // The cache holds pointers to the proxy, so its pairs must go before the slot returns to the
    // pool.
    pairs_->removeOverlappingPairsContainingProxy(p, dispatcher);
    p->live = false;
    p->m_clientObject = nullptr;
    pool_.give(*p);
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher*) {
    auto* p = static_cast<Proxy*>(proxy);
    // Bullet refreshes every awake object's box each step; one that stands still costs this compare.
    if (sameCorner(aabbMin, p->m_aabbMin) && sameCorner(aabbMax, p->m_aabbMax)) return;
    const btVector3 moved = aabbMin - p->m_aabbMin;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    // Still inside the filed box: the exact box is updated, but neither the tree nor the pairs
    // need work.
    if (p->filed.Contain(box)) return;
    btDbvtVolume filed = box;
    filed.Expand(btVector3(kMargin, kMargin, kMargin));
    // A box moving 0.05 along x gets 0.2 ahead plus the 0.1 margin, enough for about six more such
    // moves before it is re-filed. At 0.2 a step the stretch would be 0.8 and is cut to 0.5.
    btVector3 ahead = moved * kAheadSteps;
    for (int i = 0; i < 3; ++i)
        ahead[i] = std::clamp(ahead[i], -kMaxAhead, kMaxAhead);
    filed.SignedExpand(ahead);
    p->filed = filed;
    trees_[static_cast<std::size_t>(p->tree)]->boxes.update(p->leaf, filed);
    queue(*p);
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

// Every tree is searched, whatever its layer, so filtering is up to the callback. The traversal
// stack is shared between calls: a callback must not start another ray test here.
void LayeredBroadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
    RayTester tester;
    tester.callback = &callback;
    for (const auto& t : trees_)
        if (t->boxes.m_root)
            t->boxes.rayTestInternal(t->boxes.m_root, from, to, callback.m_rayDirectionInverse,
                                     callback.m_signs, callback.m_lambda_max, aabbMin, aabbMax, rayStack_,
                                     tester);
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    BoxTester tester;
    tester.callback = &callback;
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (const auto& t : trees_)
        if (t->boxes.m_root) t->boxes.collideTVNoStackAlloc(t->boxes.m_root, box, stack_, tester);
}

void LayeredBroadphase::PairFinder::Process(const btDbvtNode* leaf) {
    auto* other = static_cast<Proxy*>(leaf->data);
    if (other == proxy) return;
    // Both re-filed this step: the one listed first found the pair already.
    if (other->queued >= 0 && other->queued < proxy->queued) return;
    // The cache returns the existing entry when the pair is already known, so re-filing a box adds
    // no duplicates.
    pairs->addOverlappingPair(proxy, other);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    PairFinder finder;
    finder.pairs = pairs_.get();
    for (Proxy* p : queue_) {
        if (!p) continue;
        finder.proxy = p;
        for (const int i : trees_[static_cast<std::size_t>(p->tree)]->meets) {
            const btDbvt& boxes = trees_[static_cast<std::size_t>(i)]->boxes;
            if (boxes.m_root) boxes.collideTVNoStackAlloc(boxes.m_root, p->filed, stack_, finder);
        }
    }
    // Places are cleared only after all searches. With proxies at places 2 and 5, the search for 2
    // adds the pair and the search for 5 skips it; clearing 2 early would make both add it.
    for (Proxy* p : queue_)
        if (p) p->queued = -1;
    queue_.clear();
    if (parted_) dropPartedPairs(dispatcher);
    parted_ = false;
    rebuildSettledTrees();
}

// Compares filed boxes, as the search does. Judged by exact boxes, a pair could be dropped and
// then missed when the two close in again, since moves inside a filed box queue nothing.
void LayeredBroadphase::dropPartedPairs(btDispatcher* dispatcher) {
    btBroadphasePairArray& all = pairs_->getOverlappingPairArray();
    // From the end: a removal moves the last pair into the freed place, and that one was looked at.
    for (int i = all.size() - 1; i >= 0; --i) {
        auto* a = static_cast<Proxy*>(all[i].m_pProxy0);
        auto* b = static_cast<Proxy*>(all[i].m_pProxy1);
        if (!Intersect(a->filed, b->filed)) pairs_->removeOverlappingPair(a, b, dispatcher);
    }
}

// Waits for a step in which nothing joined. If 100 boxes arrive over two steps, both steps only
// clear the flag and the third rebuilds; 10 boxes just stay counted towards 64.
void LayeredBroadphase::rebuildSettledTrees() {
    for (const auto& t : trees_) {
        if (t->joinedThisStep) {
            t->joinedThisStep = false;
            continue;
        }
        // Moving boxes soon undo the work: only trees of still things are rebuilt.
        if (!t->still || t->joined < kRebuildAfter) continue;
        // Split top-down (pairing leaves best-first costs the cube of a group's size), then a few
        // reinsertions per leaf to tighten it.
        t->boxes.optimizeTopDown(kBottomUpLeaves);
        // Both passes rearrange the inner nodes and keep the leaf nodes, so each proxy's `leaf`
        // stays valid.
        t->boxes.optimizeIncremental(kReinsertsPerLeaf * t->boxes.m_leaves);
        t->joined = 0;
    }
}

// Joins the root volumes, so margins and stretches are included; with no boxes at all the result
// is a point at the origin.
void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    btDbvtVolume all = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    for (const auto& t : trees_) {
        if (!t->boxes.m_root) continue;
        // The first root replaces the starting value: merging it would pull in the origin, turning
        // a span of 10 to 12 into 0 to 12.
        if (any)
            Merge(all, t->boxes.m_root->volume, all);
        else
            all = t->boxes.m_root->volume;
        any = true;
    }
    aabbMin = all.Mins();
    aabbMax = all.Maxs();
}

}  // namespace bc
