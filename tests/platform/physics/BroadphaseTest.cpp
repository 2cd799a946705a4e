/*
 * Checks the layered broadphase and the masked physics queries built on it by comparing each with
 * a slow, independent answer. The first test drives a bare broadphase with random boxes and
 * recounts pairs by brute force. The others use a fixture world with named layers: one moves a
 * crowd and compares rays and sweeps with plain searches over the collision objects, and one
 * changes layers and inspects the tree that holds each collider. Random choices come from fixed
 * seeds, and mismatches are counted or collected while the crowd moves and reported at the end.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/LayeredBroadphase.h"
#include "platform/physics/PartLookup.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/SimObject.h"

using namespace bc;
using namespace bc::test;

namespace {

// ---- the broadphase on its own ----

struct Item {
    // Returned by createProxy and handed back to destroyProxy; it also serves as the item's
    // identity when pairs are looked up.
    btBroadphaseProxy* proxy = nullptr;
    // The exact box last given to the broadphase, which may file a larger one.
    btVector3 lo, hi;
    // A negative layer means no layer, which meets every layer.
    int kind = 0, layer = -1;
};

// Kinds must accept each other in both directions, but the matrix is read only in a's row, so the
// answer is independent of argument order only while the matrix is symmetric. Layers are tested
// for being negative before they index or shift.
bool mayMeet(const Item& a, const Item& b, const std::array<std::uint32_t, 32>& matrix) {
    if (!(a.kind & meetsKinds(b.kind)) || !(b.kind & meetsKinds(a.kind))) return false;
    return a.layer < 0 || b.layer < 0 || ((matrix[static_cast<std::size_t>(a.layer)] >> b.layer) & 1u);
}

// Tests the exact boxes rather than the filed ones; boxes that share just a face count as
// touching, because Intersect compares inclusively.
bool touch(const Item& a, const Item& b) {
    return Intersect(btDbvtVolume::FromMM(a.lo, a.hi), btDbvtVolume::FromMM(b.lo, b.hi));
}

// Collects what a box query reports. Returning true keeps the query going, and the set makes the
// later membership checks cheap.
struct Listed final : btBroadphaseAabbCallback {
    std::set<const btBroadphaseProxy*> found;
    bool process(const btBroadphaseProxy* p) override {
        found.insert(p);
        return true;
    }
};

// A crowd of boxes of every kind and layer (one layer that meets only one other) walks, jumps, joins and
// leaves; after every step the pairs must be exactly those that matter: each pair whose boxes touch and
// whose kinds and layers may meet is there, and no pair is there that may not meet or whose filed boxes
// have drawn apart. Bullet's own box query must see every tree.
TEST(LayeredBroadphase, PairsAreTheMeetingBoxesThroughWalksJumpsJoinsAndLeaves) {
    std::array<std::uint32_t, 32> matrix;
    // Everything meets everything at first; the loop below then cuts layer 3 off from all but
    // layer 1.
    matrix.fill(~0u);
    for (int l = 0; l < 32; ++l)
        if (l != 1) {
            // Row and column are cleared together to keep the matrix symmetric. Layer 3 loses
            // itself as well, at l = 3, so its row ends with only bit 1 set, the value 2.
            matrix[3] &= ~(1u << l);
            matrix[static_cast<std::size_t>(l)] &= ~(1u << 3);
        }
    LayeredBroadphase broadphase(matrix);
    // The cache belongs to the broadphase; this reference sees pairs come and go without being
    // fetched again.
    btOverlappingPairCache& pairs = *broadphase.getOverlappingPairCache();

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    const auto in = [&](float a, float b) { return a + (b - a) * u(rng); };
    // Two still kinds and three moving ones; the walk below treats them differently.
    const int kinds[] = {kGroupStaticSolid, kGroupStaticTrigger, kGroupKinematic, kGroupBodyTrigger,
                         kGroupDynamic};
    // Includes -1, so unlayered items mix with the restricted layer 3 and its one partner, layer
    // 1.
    const int layers[] = {-1, 0, 1, 2, 3};
    std::vector<Item> items;
    // Gives the item a fresh random size as well as a new position, so a jump also tests boxes
    // that grow or shrink.
    const auto place = [&](Item& it, const btVector3& centre) {
        const btVector3 half(in(0.2f, 1.5f), in(0.2f, 1.5f), in(0.2f, 1.5f));
        it.lo = centre - half;
        it.hi = centre + half;
    };
    const auto anywhere = [&] { return btVector3(in(-8, 8), in(-3, 3), in(-8, 8)); };
    // Used for the first crowd and for replacements. The layer goes in twice: packed into the
    // group for the broadphase, and kept in the item for the brute-force check.
    const auto join = [&] {
        Item it;
        it.kind = kinds[rng() % 5];
        it.layer = layers[rng() % 5];
        place(it, anywhere());
        it.proxy = broadphase.createProxy(it.lo, it.hi, 0, nullptr, groupWithLayer(it.kind, it.layer),
                                          meetsKinds(it.kind), nullptr);
        items.push_back(it);
    };
    for (int i = 0; i < 160; ++i)
        join();

    // Each failure has its own counter, summed over all steps, so one broken rule gives one
    // message rather than thousands. The touching counter guards against a test that passes
    // because nothing ever met.
    int missed = 0, unwanted = 0, parted = 0, uncovered = 0, unseen = 0, touching = 0;
    for (int step = 0; step < 80; ++step) {
        for (Item& it : items) {
            const bool still = it.kind == kGroupStaticSolid || it.kind == kGroupStaticTrigger;
            const float r = u(rng);
            // One draw decides the move. A moving item jumps below 0.04, walks from there up to
            // 0.8 and otherwise rests, so about 76 in 100 walk; a still item jumps below 0.01 and
            // otherwise stays.
            if (r < (still ? 0.01f : 0.04f)) {
                place(it, anywhere());  // a jump
            } else if (!still && r < 0.8f) {
                // Steps are small against boxes at least 0.4 wide, so a walker often remains near
                // the box it was filed under, while a jump usually leaves it far behind.
                const btVector3 walk(in(-0.15f, 0.15f), in(-0.05f, 0.05f), in(-0.15f, 0.15f));
                it.lo += walk;
                it.hi += walk;
            }
            // Called for resting items too, so an update with an unchanged box is also exercised.
            broadphase.setAabb(it.proxy, it.lo, it.hi, nullptr);
        }
        // Happens at steps 3, 10, 17 and so on up to 73, eleven times in all. One leaves and one
        // joins, which keeps the crowd at 160, and both happen before the pairs are computed.
        if (step % 7 == 3) {
            const std::size_t gone = rng() % items.size();
            broadphase.destroyProxy(items[gone].proxy, nullptr);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(gone));
            join();
        }
        // The checks below read the pair cache only after this call, once all moves, leaves and
        // joins of the step are in.
        broadphase.calculateOverlappingPairs(nullptr);

        for (std::size_t i = 0; i < items.size(); ++i) {
            const btDbvtVolume own = btDbvtVolume::FromMM(items[i].lo, items[i].hi);
            // A filed box may be larger than the real one but never smaller, or a touching pair
            // could be overlooked.
            uncovered += !LayeredBroadphase::filedBox(items[i].proxy).Contain(own);
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                // A pair is demanded only when the exact boxes touch. If just the filed boxes
                // overlap, the cache may hold the pair or not, and neither counts as an error.
                if (!touch(items[i], items[j]) || !mayMeet(items[i], items[j], matrix)) continue;
                ++touching;
                missed += pairs.findPair(items[i].proxy, items[j].proxy) == nullptr;
            }
        }
        const btBroadphasePairArray& all = pairs.getOverlappingPairArray();
        for (int k = 0; k < all.size(); ++k) {
            // Maps a pair's proxy back to its item. It returns a copy, whose life the const
            // references below extend to the end of the loop body.
            const auto at = [&](const btBroadphaseProxy* p) {
                return *std::find_if(items.begin(), items.end(),
                                     [p](const Item& it) { return it.proxy == p; });
            };
            const Item& a = at(all[k].m_pProxy0);
            const Item& b = at(all[k].m_pProxy1);
            unwanted += !mayMeet(a, b, matrix);
            // Judged by filed boxes, the looser test: two items 0.01 apart may stay paired while
            // their filed boxes still overlap, but not once those separate too.
            parted += !Intersect(LayeredBroadphase::filedBox(a.proxy), LayeredBroadphase::filedBox(b.proxy));
        }

        // Starts empty at each step, so a proxy found earlier cannot hide one that this query
        // misses.
        Listed listed;
        Item probe;
        place(probe, anywhere());
        // The probe is only a query box and never gets a proxy. Extra results are accepted, since
        // the check below counts just the touching items that were not listed.
        broadphase.aabbTest(probe.lo, probe.hi, listed);
        for (const Item& it : items)
            unseen += touch(it, probe) && !listed.found.count(it.proxy);
    }
    EXPECT_GT(touching, 1000) << "the crowd is thick enough to test anything";
    EXPECT_EQ(missed, 0) << "touching pairs that may meet and were not paired";
    EXPECT_EQ(unwanted, 0) << "pairs of kinds or layers that never meet";
    EXPECT_EQ(parted, 0) << "pairs kept after their boxes drew apart";
    EXPECT_EQ(uncovered, 0) << "boxes filed smaller than they are";
    EXPECT_EQ(unseen, 0) << "boxes Bullet's own box query did not list";

    // Destroying a proxy has to take its pairs with it, so the cache must be empty once the last
    // item is gone.
    for (const Item& it : items)
        broadphase.destroyProxy(it.proxy, nullptr);
    EXPECT_EQ(pairs.getNumOverlappingPairs(), 0);
}

// ---- queries and layers in a world ----

constexpr int kWalkers = 8, kRunners = 9, kProps = 10;

// Names the layers the crowd uses; the rest of the settings keep their defaults.
WorldSettings crowdLayers() {
    WorldSettings s;
    s.layers[0] = "Default";
    s.layers[kWalkers] = "Walkers";
    s.layers[kRunners] = "Runners";
    s.layers[kProps] = "Props";
    return s;
}

// A fixture whose world has the named layers, with helpers that look inside the broadphase, so
// tests can check where a collider is filed as well as what queries return.
class CrowdQueries : public PhysicsFixture {
  protected:
    CrowdQueries() : PhysicsFixture(crowdLayers()) {}

    // The broadphase tree holding a collider's Bullet object (its own, or its body's); null when none does.
    const LayeredBroadphase::Tree* treeHolding(const Collider& c) {
        // The scene is flushed before its object list is read, so callers need not do it
        // themselves.
        PhysicsScene& scene = physics->scene();
        scene.flush();
        const btCollisionObjectArray& objects = scene.dynamics().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            // The user pointer leads back to the scene's own record, and its kind decides which
            // cast is valid: a lone collider's proxy, or a body that lists its solid parts.
            const auto* sim = static_cast<const SimObject*>(objects[i]->getUserPointer());
            bool holds = false;
            if (sim && sim->kind == SimObject::Kind::Collider) {
                holds = static_cast<const ColliderProxy*>(sim)->collider == &c;
            } else if (sim) {
                // Slots in the list may be null and are skipped. Only solids are searched, so a
                // trigger riding a body is found through a Bullet object of its own.
                for (const ColliderProxy* part : static_cast<const BodyProxy*>(sim)->solids)
                    holds |= part && part->collider == &c;
            }
            if (holds) return scene.broadphase().treeOf(objects[i]->getBroadphaseHandle());
        }
        return nullptr;
    }
    // Adds up every tree on the layer, because more than one can share it, for example one for
    // solids and one for triggers. Passing -1 counts the unlayered trees.
    int leavesOnLayer(int layer) {
        int n = 0;
        const LayeredBroadphase& b = physics->scene().broadphase();
        for (std::size_t i = 0; i < b.treeCount(); ++i)
            if (b.tree(i).layer == layer) n += b.tree(i).boxes.m_leaves;
        return n;
    }
};

// The plain path: every collider part in the world, one by one, met on its exact surface by a search of
// its own (no broadphase, no ray code of the service or of Bullet). The distance from a point moving along
// the ray to a ball's centre or a capsule's core is convex, so its first touch of the radius is found by
// closing in; boxes by their slabs. In the shape's own frame, in double.
struct PlainRay {
    // World space. A unit direction lets every distance along the ray be read as metres.
    glm::dvec3 from, dir;  // dir: unit
    double length = 0.0;
    int mask = LayerMask::kEverything;
    bool triggers = false;
    // Nearest accepted collider so far; the distance means something only while this is not null.
    const Collider* best = nullptr;
    double distance = 0.0;

    // Applies the same choices a query makes, trigger and layer mask, then keeps the nearest. On
    // an exact tie the collider offered first stays.
    void offer(const ColliderProxy* p, double t) {
        if (!p || !p->collider || (p->trigger && !triggers) ||
            !LayerMask::contains(mask, p->collider->gameObject().layer()))
            return;
        // The null check is needed because distance starts at 0, which no real hit would beat.
        if (!best || t < distance) {
            best = p->collider;
            distance = t;
        }
    }
    // Where the ray first comes within r of a point or segment (core from -h to +h on `axis`); false
    // when it never does, or starts within.
    static bool touch(const glm::dvec3& a, const glm::dvec3& d, double length, double r, double h, int axis,
                      double& t) {
        // Distance from the ray's point at s to the core. With h = 0 the clamp pins the core to
        // the origin, so a ball is handled as a capsule without length.
        const auto gap = [&](double s) {
            glm::dvec3 p = a + d * s, q(0.0);
            q[axis] = std::clamp(p[axis], -h, h);
            return glm::length(p - q);
        };
        if (gap(0.0) <= r) return false;
        // Finds the closest approach by thirds. Each round keeps two thirds of the span, so 120
        // rounds shrink 70 m to far below what a double can resolve. It relies on the gap being
        // convex, with no second dip to fall into.
        double lo = 0.0, hi = length;
        for (int i = 0; i < 120; ++i) {
            const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
            (gap(m1) < gap(m2) ? hi : lo) = gap(m1) < gap(m2) ? m2 : m1;
        }
        if (gap(lo) > r) return false;
        // Halves between a point outside the radius and one within it, which both stay true in
        // each round. For a ball of radius 1 centred 5 ahead, the search above ends near 5 and
        // this one closes in on 4, the first touch rather than the exit at 6.
        double out = 0.0, in = lo;
        for (int i = 0; i < 80; ++i) {
            const double m = (out + in) / 2.0;
            (gap(m) > r ? out : in) = m;
        }
        t = in;
        return true;
    }
    // Narrows the span of the ray lying between each pair of faces. For half size 1, a start at x
    // = -5 and direction +x, the x faces give 4 and 6, so the hit is at 4. A start inside the box
    // is no hit.
    static bool slabs(const glm::dvec3& a, const glm::dvec3& d, double length, const glm::dvec3& half,
                      double& t) {
        // Starting from 0 and the ray's length rules out boxes behind the start or beyond the end,
        // as they leave t0 greater than t1.
        double t0 = 0.0, t1 = length;
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            inside &= std::abs(a[i]) < half[i];
            // A ray parallel to these faces never crosses them, and dividing by the tiny component
            // would give useless numbers. It misses if it runs outside them; otherwise this axis
            // sets no limit.
            if (std::abs(d[i]) < 1e-15) {
                if (std::abs(a[i]) > half[i]) return false;
                continue;
            }
            double n = (-half[i] - a[i]) / d[i], f = (half[i] - a[i]) / d[i];
            // Travelling towards negative values meets the far face first, so the two are put in
            // order of arrival.
            if (n > f) std::swap(n, f);
            t0 = std::max(t0, n);
            t1 = std::min(t1, f);
        }
        if (inside || t0 > t1) return false;
        t = t0;
        return true;
    }
    // Moves the ray into the shape's frame instead of moving the shape. The transform has no
    // scale, so a distance found there is also the distance in the world.
    void shape(const btCollisionShape& s, const btTransform& w, const ColliderProxy* part) {
        const btTransform inv = w.inverse();
        const btVector3 la = inv(btVector3(float(from.x), float(from.y), float(from.z)));
        const btVector3 ld = inv.getBasis() * btVector3(float(dir.x), float(dir.y), float(dir.z));
        const glm::dvec3 a(la.x(), la.y(), la.z());
        // Normalised again because the rotation was done in float, and the searches take t as a
        // true length.
        const glm::dvec3 d = glm::normalize(glm::dvec3(ld.x(), ld.y(), ld.z()));
        // Far from the shape's bounding ball: no need to look closer.
        btVector3 lo, hi;
        s.getAabb(btTransform::getIdentity(), lo, hi);
        // Half the diagonal of the local box, a ball that holds the whole shape; a box 2 m on each
        // side gives about 1.73.
        const double reach = (hi - lo).length() / 2.0;
        const glm::dvec3 mid((lo.x() + hi.x()) / 2.0, (lo.y() + hi.y()) / 2.0, (lo.z() + hi.z()) / 2.0);
        // The ray's closest point to the ball's centre, clamped to its ends, so a shape behind the
        // start is measured from the start itself.
        const double s0 = std::clamp(glm::dot(mid - a, d), 0.0, length);
        if (glm::length(a + d * s0 - mid) > reach) return;
        double t = 0.0;
        bool met = false;
        switch (s.getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE:
                // The axis passed here has no effect, since a core of length 0 lies at the origin
                // on any axis.
                met = touch(a, d, length, static_cast<const btSphereShape&>(s).getRadius(), 0.0, 1, t);
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCapsuleShape&>(s);
                met = touch(a, d, length, c.getRadius(), c.getHalfHeight(), c.getUpAxis(), t);
                break;
            }
            case BOX_SHAPE_PROXYTYPE: {
                // The margin is included so that these are the box's full outer faces.
                const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
                met = slabs(a, d, length, glm::dvec3(h.x(), h.y(), h.z()), t);
                break;
            }
            default:
                // Fails the test rather than passing over the shape in silence, which would look
                // like a miss by the plain path.
                ADD_FAILURE() << "a shape the plain path does not know: " << s.getShapeType();
        }
        if (met) offer(part, t);
    }
    // Visits an object's parts one by one. A single shape is looked up as part -1 and a compound's
    // children by index, so each hit is credited to its own collider and judged by that collider's
    // layer, not the body's.
    void object(const btCollisionObject& o) {
        const btCollisionShape& s = *o.getCollisionShape();
        if (!s.isCompound()) {
            shape(s, o.getWorldTransform(), colliderPart(&o, -1));
            return;
        }
        const auto& c = static_cast<const btCompoundShape&>(s);
        for (int i = 0; i < c.getNumChildShapes(); ++i)
            shape(*c.getChildShape(i), o.getWorldTransform() * c.getChildTransform(i), colliderPart(&o, i));
    }
};

// The plain path of sweeps: Bullet's own sweep test, which walks every tree and leaves the choice to the
// callback, keeping the nearest collider part the mask and trigger choice let through.
struct PlainSweep final : btCollisionWorld::ConvexResultCallback {
    int mask = LayerMask::kEverything;
    bool triggers = false;
    const Collider* best = nullptr;

    // Lets every object through to the exact test, so no broadphase group or mask affects this
    // answer; the filtering is done on each result below.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex; without shape info
        // the object is a single part, looked up as -1.
        const ColliderProxy* p = colliderPart(r.m_hitCollisionObject,
                                              r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!p || !p->collider || (p->trigger && !triggers) ||
            !LayerMask::contains(mask, p->collider->gameObject().layer()))
            return m_closestHitFraction;
        // Drops contacts at the very start of the sweep, within 0.00007 m on a 70 m path, and hits
        // no nearer than the best so far.
        if (r.m_hitFraction <= 1e-6f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = p->collider;
        return r.m_hitFraction;
    }
};

// Kinematic walkers on two layers (each with a trigger ball on a child, on a third), dynamic balls
// pushed about on the floor, a body whose parts lie on two layers, still walls: rays with every kind of
// mask hit what the plain path hits, step after step as everything moves, and so do sweeps; sphere
// overlaps with a mask list what the unmasked overlap lists on those layers.
TEST_F(CrowdQueries, MaskedQueriesThroughMovingBodiesOnMixedLayersFindWhatThePlainPathFinds) {
    box("Floor", {0, -0.5f, 0}, {50, 1, 50});
    for (int i = 0; i < 6; ++i) {
        // Six walls in a row at x = -15, -9 and so on to 15, alternating between the default layer
        // and Props, so masks have to tell still neighbours apart.
        GameObject& wall = box("Wall", {-15.f + 6.f * static_cast<float>(i), 1.5f, 9.f}, {2, 3, 0.5f});
        wall.setLayer(i % 2 ? kProps : 0);
    }
    std::vector<GameObject*> walkers;
    for (int i = 0; i < 60; ++i) {
        GameObject& w = world.createObject("Walker");
        // Every third one is a runner, which makes 20 runners and 40 walkers.
        w.setLayer(i % 3 ? kWalkers : kRunners);
        body(w, true);
        auto& capsule = w.addComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        GameObject& reach = world.createObject("Reach", &w.transform());
        // The trigger's layer follows a different rhythm from its parent's, so parent and child
        // agree for some and differ for others. Filing a trigger under its body's layer would then
        // show up.
        reach.setLayer(i % 2 ? kProps : kRunners);
        reach.transform().setLocalPosition({0, 0.9f, 0});
        auto& ball0 = reach.addComponent<SphereCollider>();
        ball0.radius = 1.f;
        ball0.isTrigger = true;
        walkers.push_back(&w);
    }
    for (int i = 0; i < 20; ++i) {
        GameObject& b = ball("Ball", {-9.f + static_cast<float>(i), 0.5f, -3.f + static_cast<float>(i % 4)});
        b.setLayer(kProps);
        body(b).setVelocity({i % 2 ? 1.f : -1.f, 0, 0.5f});
    }
    // One body with a part on Walkers and a part on Props. A query for either layer has to find
    // its part, and must not return the other.
    GameObject& cart = world.createObject("Cart");
    body(cart, true);
    GameObject& seat = world.createObject("Seat", &cart.transform());
    seat.setLayer(kWalkers);
    seat.addComponent<BoxCollider>().size = {1, 1, 1};
    GameObject& load = world.createObject("Load", &cart.transform());
    load.setLayer(kProps);
    load.transform().setLocalPosition({0, 1.2f, 0});
    load.addComponent<BoxCollider>().size = {0.8f, 0.6f, 0.8f};

    // Single layers, a union, a complement, everything and nothing; with the last, both paths have
    // to come back empty.
    const int masks[] = {LayerMask::kEverything,
                         LayerMask::of(kWalkers),
                         LayerMask::of(kRunners),
                         LayerMask::of(kProps),
                         LayerMask::of(kWalkers) | LayerMask::of(kProps),
                         LayerMask::of(0),
                         ~LayerMask::of(kWalkers),
                         LayerMask::kNothing};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    int rays = 0, onMovers = 0, sweeps = 0, sweptMovers = 0;
    std::vector<std::string> wrong;
    std::vector<Collider*> masked, all;
    for (int frame = 0; frame < 40; ++frame) {
        const float t = static_cast<float>(frame) / 60.f;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Odd and even walkers circle in opposite directions, on radii from 3 to 14, so they
            // keep passing each other and the trees keep changing.
            const float a = static_cast<float>(i) * 0.7f + t * (i % 2 ? 1.f : -1.5f);
            const float r = 3.f + static_cast<float>(i % 12);
            const glm::vec3 at(r * std::cos(a), 0.f, r * std::sin(a));
            // Every fourth walker moves through its rigidbody and the others through their
            // transform, so both ways of moving must reach the broadphase.
            if (i % 4 == 0)
                walkers[i]->getComponent<Rigidbody>()->movePosition(at);
            else
                walkers[i]->transform().setPosition(at);
        }
        cart.transform().setPosition({std::sin(t * 3.f) * 6.f, 0.5f, -6.f});
        world.frame(1.f / 60.f);

        PhysicsScene& scene = physics->scene();
        // Read after the frame has run, so the plain path and the queries look at the same state
        // of the world.
        const btCollisionObjectArray& objects = scene.dynamics().getCollisionObjectArray();
        for (int k = 0; k < 25; ++k, ++rays) {
            const float a = u(rng) * 6.2832f;
            // Starts on a circle of 35 m, outside the floor and the walkers' paths, and aims into
            // the middle. At 70 m the ray is long enough to cross the whole crowd.
            const glm::vec3 from(35.f * std::cos(a), 0.3f + 2.f * u(rng), 35.f * std::sin(a));
            const glm::vec3 aim(u(rng) * 30.f - 15.f, 0.2f + 2.f * u(rng), u(rng) * 30.f - 15.f);
            const glm::vec3 dir = glm::normalize(aim - from);
            const int mask = masks[rng() % std::size(masks)];
            const bool triggers = rng() % 3 == 0;
            RaycastHit hit;
            const bool found = physics->raycast(from, dir, 70.f, mask, hit,
                                                triggers ? QueryTriggers::Collide : QueryTriggers::Ignore);

            PlainRay plain;
            plain.from = from;
            plain.dir = glm::dvec3(dir);
            plain.length = 70.0;
            plain.mask = mask;
            plain.triggers = triggers;
            // Goes through every object in the world, without regard to trees or layers; the mask
            // is applied only when a hit is offered.
            for (int i = 0; i < objects.size(); ++i)
                plain.object(*objects[i]);
            const double plainDistance = plain.distance;

            // Bullet meets balls a millimetre or two early; a grazing ray stretches that along itself.
            constexpr double kSlack = 0.025;
            std::string fault;
            // Checked in order: whether there was a hit, then where, then on what. The hit's
            // fields are read only once both paths agree that there is one.
            if (found != (plain.best != nullptr))
                fault = found ? "hit where the plain path finds nothing" : "missed what the plain path hits";
            else if (found && std::abs(hit.distance - plainDistance) > kSlack)
                fault = "hit at " + std::to_string(hit.distance) + " m, the plain path at " +
                        std::to_string(plainDistance);
            else if (found && hit.collider != plain.best)
                fault =
                    "hit " + hit.gameObject->name() + ", the plain path " + plain.best->gameObject().name();
            if (!fault.empty())
                wrong.push_back("frame " + std::to_string(frame) + " mask " + std::to_string(mask) + ": " +
                                fault);
            // Counted so that the test can show its rays met bodies and not just the floor and
            // walls.
            onMovers += found && hit.rigidbody != nullptr;
        }

        for (int k = 0; k < 5; ++k, ++sweeps) {
            const float a = u(rng) * 6.2832f;
            const glm::vec3 from(35.f * std::cos(a), 1.f + u(rng), 35.f * std::sin(a));
            const glm::vec3 dir =
                glm::normalize(glm::vec3(u(rng) * 20.f - 10.f, 1.f, u(rng) * 20.f - 10.f) - from);
            const float radius = 0.2f + 0.4f * u(rng);
            const int mask = masks[rng() % std::size(masks)];
            RaycastHit hit;
            const bool found = physics->sphereCast(from, radius, dir, 70.f, mask, hit);
            // Its trigger flag stays false, to match the sphereCast above, which is called without
            // asking for triggers.
            PlainSweep plain;
            plain.mask = mask;
            btSphereShape probe(radius);
            btTransform a0, b0;
            a0.setIdentity();
            b0.setIdentity();
            a0.setOrigin(btVector3(from.x, from.y, from.z));
            const glm::vec3 to = from + dir * 70.f;
            b0.setOrigin(btVector3(to.x, to.y, to.z));
            scene.dynamics().convexSweepTest(&probe, a0, b0, plain);
            // Both must agree on whether anything was hit, and if so on the collider and the
            // distance. Bullet reports a fraction of the path, so 0.5 stands for 35 m. Both sides
            // are sweeps, so a millimetre is enough slack.
            const bool same =
                found == (plain.best != nullptr) &&
                (!found || (hit.collider == plain.best &&
                            std::abs(hit.distance - plain.m_closestHitFraction * 70.f) < 1e-3f));
            if (!same)
                wrong.push_back("frame " + std::to_string(frame) + " mask " + std::to_string(mask) +
                                ": a sweep differs from the plain one");
            sweptMovers += found && hit.rigidbody != nullptr;
        }

        const glm::vec3 centre(u(rng) * 20.f - 10.f, 1.f, u(rng) * 20.f - 10.f);
        const int mask = masks[rng() % std::size(masks)];
        physics->overlapSphere(centre, 3.f, mask, masked, QueryTriggers::Collide);
        physics->overlapSphere(centre, 3.f, LayerMask::kEverything, all, QueryTriggers::Collide);
        // The unmasked result is filtered by hand and compared as sets, because the order in which
        // colliders are listed does not matter.
        std::set<Collider*> expected;
        for (Collider* c : all)
            if (LayerMask::contains(mask, c->gameObject().layer())) expected.insert(c);
        EXPECT_EQ(std::set<Collider*>(masked.begin(), masked.end()), expected) << "frame " << frame;
    }
    // With 40 frames of 25 rays and 5 sweeps, more than 250 of 1000 rays and 50 of 200 sweeps must
    // hit a body.
    EXPECT_GT(onMovers, rays / 4) << "most rays should meet the crowd";
    EXPECT_GT(sweptMovers, sweeps / 4) << "most sweeps should meet the crowd";
    // The message is built only when the check fails, so there is a first entry to print.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << rays << " rays and " << sweeps
                               << " sweeps differ, first: " << wrong.front();
}

// An object whose layer changes is filed under its new layer (a body whose parts then disagree, under
// no layer: every query looks there), and the old layer's trees let it go.
TEST_F(CrowdQueries, ObjectChangingLayerIsFiledUnderItsNewLayer) {
    // The ways a collider can be attached, as each is filed differently: with its body, alone, as
    // a trigger beside a body, or as one of several parts sharing a body.
    enum class Made { BodysOwn, Still, RidingTrigger, OnePartOfTwo };
    struct Case {
        const char* name;
        Made made;
        bool trigger;
        int expectedLayer;  // of the tree after the change
    };
    const Case cases[] = {{"body's own collider", Made::BodysOwn, false, kRunners},
                          {"still collider", Made::Still, false, kRunners},
                          {"trigger riding a body", Made::RidingTrigger, true, kRunners},
                          {"one part of two", Made::OnePartOfTwo, false, -1}};
    // The collider's object, 5 m ahead of the origin.
    const auto make = [&](Made m) -> GameObject& {
        if (m == Made::Still) return box("Crate", {0, 0, 5});
        if (m == Made::BodysOwn) {
            GameObject& o = box("Crate", {0, 0, 5});
            body(o, true);
            return o;
        }
        GameObject& cart = world.createObject("Cart");
        body(cart, true);
        if (m == Made::OnePartOfTwo) {
            GameObject& rear = world.createObject("Rear", &cart.transform());
            rear.setLayer(kWalkers);
            // Three metres behind the front part on the same line, so a ray for Walkers can reach
            // it once the front part has left that layer.
            rear.transform().setLocalPosition({0, 0, 8});
            rear.addComponent<BoxCollider>();
        }
        GameObject& o = world.createObject("Front", &cart.transform());
        o.transform().setLocalPosition({0, 0, 5});
        o.addComponent<BoxCollider>().isTrigger = m == Made::RidingTrigger;
        return o;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = make(c.made);
        // Set before the first step, so each case starts on Walkers. With two parts both are then
        // walkers, and even that body begins under a single layer.
        o.setLayer(kWalkers);
        step();
        const Collider& collider = *o.getComponent<Collider>();
        const QueryTriggers q = c.trigger ? QueryTriggers::Collide : QueryTriggers::Ignore;
        RaycastHit hit;
        ASSERT_NE(treeHolding(collider), nullptr);
        EXPECT_EQ(treeHolding(collider)->layer, kWalkers);
        EXPECT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 20.f, LayerMask::of(kWalkers), hit, q));

        o.setLayer(kRunners);
        step();
        // Looked up again after the step, since the collider is expected to be in a different tree
        // now.
        ASSERT_NE(treeHolding(collider), nullptr);
        EXPECT_EQ(treeHolding(collider)->layer, c.expectedLayer);
        EXPECT_EQ(treeHolding(collider)->triggers, c.trigger);
        EXPECT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 20.f, LayerMask::of(kRunners), hit, q));
        EXPECT_EQ(hit.collider, &collider);
        const bool walkerLeft = c.expectedLayer < 0;  // the other part still walks
        EXPECT_EQ(physics->raycast({0, 0, 0}, {0, 0, 1}, 20.f, LayerMask::of(kWalkers), hit, q), walkerLeft);
        if (walkerLeft) {
            EXPECT_EQ(hit.gameObject->name(), "Rear");
        }
        // Holds for the two-part body as well: its rear part is still a walker, but the body as a
        // whole is filed under no layer, so nothing may remain here.
        EXPECT_EQ(leavesOnLayer(kWalkers), 0);
        // Destroying the root takes the cart and all its parts along. The next case builds at the
        // same place and counts leaves again, so nothing may be left over.
        world.destroyImmediate(o.transform().root().gameObject());
        step();
    }
}

}  // namespace
