#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/SlotPool.h"

namespace bc {

// Bullet's broadphase, with a tree of boxes of its own for each kind of object and layer (the group an
// object joins with, see SimObject.h). A masked query walks only the trees whose layer it asks for, so a
// ray through a crowd on another layer never opens the crowd's boxes; pairs are looked for only between
// trees whose objects may meet (kinds and the project's collision matrix), so a crowd whose members
// never meet each other costs nothing to pair.
//
// A box that moves is filed a little larger than it is, stretched ahead of its motion: a steady walk
// re-files it once every few steps, and only then does it look for new pairs, in the trees it may meet.
// A box whose object did not move is left alone. Pairs whose filed boxes no longer overlap are dropped
// in the step that parted them. A tree of colliders without a body that received many boxes at once
// (a scene load) is rebuilt in the first step that brings it no more, which keeps rays through a still
// city as cheap as through a tree built in one go.
class LayeredBroadphase final : public btBroadphaseInterface {
  public:
    struct Tree {
        int group = 0, mask = 0;  // as its objects joined Bullet
        int layer = -1;           // -1: bodies whose parts lie on several layers, or objects not ours
        bool triggers = false;    // trigger volumes
        bool still = false;       // colliders without a body: they move only when moved by hand
        btDbvt boxes;
        std::vector<int> meets;  // the trees whose objects may pair with these, by index, itself included
        int joined = 0;          // boxes added since the tree was last rebuilt
        bool joinedThisStep = false;
    };

    // The layer collision matrix, one row per layer; kept by the owner, read when a tree is made.
    explicit LayeredBroadphase(const std::array<std::uint32_t, 32>& collidesWith);
    ~LayeredBroadphase() override;
    LayeredBroadphase(const LayeredBroadphase&) = delete;
    LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int group, int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return pairs_.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return pairs_.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // Whether a query with this layer mask, taking triggers or not, can find anything in the tree.
    static bool mayHold(const Tree& t, int layerMask, bool triggers);
    // The trees that may hold something for such a query; the choice is kept for the last few kinds of
    // query, until a tree is added.
    const std::vector<const Tree*>& treesFor(int layerMask, bool triggers);
    std::size_t treeCount() const { return trees_.size(); }
    const Tree& tree(std::size_t i) const { return *trees_[i]; }
    // The tree a proxy of ours is filed in; null for one that is not.
    const Tree* treeOf(const btBroadphaseProxy* proxy) const;
    // The box a proxy is filed with (its own box, or larger while it moves).
    static const btDbvtVolume& filedBox(const btBroadphaseProxy* proxy);

  private:
    struct Proxy : btBroadphaseProxy {
        btDbvtVolume filed;  // as its leaf has it, kept here too: the pass over the pairs reads no leaf
        btDbvtNode* leaf = nullptr;
        int tree = -1;
        int queued = -1;  // place in this step's list of boxes that look for pairs; -1: not listed
        bool live = false;
    };
    // Collects the pairs of one re-filed box with the boxes of a tree it may meet.
    struct PairFinder final : btDbvt::ICollide {
        btOverlappingPairCache* pairs = nullptr;
        Proxy* proxy = nullptr;
        void Process(const btDbvtNode* leaf) override;
    };

    struct Choice {
        int layerMask = 0;
        bool triggers = false;
        int version = -1;  // of the list of trees it was made from
        std::vector<const Tree*> trees;
    };

    int treeFor(int group, int mask);
    bool canMeet(const Tree& a, const Tree& b) const;
    void queue(Proxy& p);
    void dropPartedPairs(btDispatcher* dispatcher);
    void rebuildSettledTrees();

    const std::array<std::uint32_t, 32>& collidesWith_;
    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    std::vector<std::unique_ptr<Tree>> trees_;
    SlotPool<Proxy> pool_;       // slots never move: Bullet and the pairs point at them
    std::vector<Proxy*> queue_;  // boxes re-filed or added since the last step; null where one left
    btNodeStack stack_;
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    std::array<Choice, 4> choices_;
    std::size_t nextChoice_ = 0;
    int nextId_ = 0;
    bool parted_ = false;  // some box was re-filed or taken out: pairs may have drawn apart
};

}  // namespace bc
