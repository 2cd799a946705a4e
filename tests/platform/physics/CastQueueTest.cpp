/*
 * Checks that casts queued on the physics world give the same answers as direct calls, and when
 * and to whom those answers go. The fixture lays out one street of colliders and one fixed list of
 * casts, and a recorder component copies each answer into a vector the test owns. A cast's place
 * in the list is its tag, so queued and direct results can be compared as whole vectors. The queue
 * is run by hand in two tests and by a world step in the third.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CastListener.h"
#include "platform/physics/LayerMask.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/GameObject.h"

using namespace bc;
using namespace bc::test;

namespace {

struct Answer {
    std::uint32_t tag = 0;
    bool found = false;
    const GameObject* object = nullptr;
    glm::vec3 point{0.f};
    float distance = 0.f;
    bool operator==(const Answer&) const = default;
};

// A miss keeps the default object, point and distance, so two misses with the same tag compare
// equal.
Answer answerOf(std::uint32_t tag, const RaycastHit* hit) {
    return hit ? Answer{tag, true, hit->gameObject, hit->point, hit->distance} : Answer{tag, false};
}

// Writes down every answer it hears, in order.
class CastRecorder : public Behaviour, public CastListener {
    BC_COMPONENT(CastRecorder, Behaviour)
  public:
    // Borrowed from the test and used without a null check, so it must be set before the queue
    // runs.
    std::vector<Answer>* answers = nullptr;
    void onCastResult(std::uint32_t tag, const RaycastHit* hit) override { answers->push_back(answerOf(tag, hit)); }
};

class CastQueueTest : public PhysicsFixture {
  protected:
    // A street of boxes and balls along +z, some on the layer 3 that the odd casts leave out.
    void street() {
        // Boxes and balls take turns from z 4 to z 37, three apart. For example, i = 5 is a ball
        // at x 1, z 19, and is on layer 3, as are i = 0 and 10.
        for (int i = 0; i < 12; ++i) {
            GameObject& o = i % 2 ? ball("Ball", {static_cast<float>(i % 3) - 1.f, 0.f, 4.f + 3.f * i}, 0.6f)
                                  : box("Box", {static_cast<float>(i % 4) - 1.5f, 0.f, 4.f + 3.f * i});
            if (i % 5 == 0) o.setLayer(3);
        }
    }
    // Casts of every kind: lines, spheres, masked, from inside a collider, and ones that can find nothing.
    struct Cast {
        glm::vec3 from, to;
        float radius;
        int mask;
    };
    static std::vector<Cast> casts() {
        std::vector<Cast> out;
        for (int i = 0; i < 160; ++i) {
            const float x = static_cast<float>(i % 7) * 0.5f - 1.5f;
            const glm::vec3 from(x, 0.1f * static_cast<float>(i % 3), i % 11 == 0 ? 4.f : -2.f);
            // Every thirteenth cast ends where it starts, so its length is 0. With i = 39 that
            // falls on a sphere cast, which then has a zero direction as well.
            const glm::vec3 to = i % 13 == 0 ? from : glm::vec3(-x, 0.f, 30.f + static_cast<float>(i % 5));
            const int mask = i % 2 ? LayerMask::kEverything & ~LayerMask::of(3) : LayerMask::kEverything;
            out.push_back({from, to, i % 3 == 0 ? 0.3f : 0.f, mask});
        }
        return out;
    }
    // The tag is the cast's index. The choice between sphere and line must stay the same as for
    // the direct calls, or the two sets would not compare like with like.
    void queue(CastRecorder& r, const std::vector<Cast>& cs) {
        for (std::uint32_t i = 0; i < cs.size(); ++i) {
            const Cast& c = cs[i];
            if (c.radius > 0.f)
                physics->queueSphereCast(r, r, c.from, c.radius, c.to - c.from, glm::length(c.to - c.from), c.mask, i);
            else
                physics->queueLinecast(r, r, c.from, c.to, c.mask, i);
        }
    }
};

TEST_F(CastQueueTest, QueuedCastsAnswerAsTheCallsDoInTheOrderQueuedWithAnyWorkers) {
    street();
    step();
    const std::vector<Cast> cs = casts();
    std::vector<Answer> direct;
    for (std::uint32_t i = 0; i < cs.size(); ++i) {
        const Cast& c = cs[i];
        RaycastHit hit;
        const bool found = c.radius > 0.f ? physics->sphereCast(c.from, c.radius, c.to - c.from,
                                                                glm::length(c.to - c.from), c.mask, hit)
                                          : physics->linecast(c.from, c.to, c.mask, hit);
        direct.push_back(answerOf(i, found ? &hit : nullptr));
    }
    // Equal vectors would prove little if nearly all casts hit or nearly all missed, so of the 160
    // more than 50 must hit and more than 5 must miss.
    ASSERT_GT(std::count_if(direct.begin(), direct.end(), [](const Answer& a) { return a.found; }), 50);
    ASSERT_GT(std::count_if(direct.begin(), direct.end(), [](const Answer& a) { return !a.found; }), 5);
    for (const int workers : {0, 1, 4}) {
        SCOPED_TRACE(workers);
        // With 0 workers the pool is null, and the run has to manage without one.
        std::unique_ptr<WorkerPool> pool = workers ? std::make_unique<WorkerPool>(workers) : nullptr;
        world.setService(pool.get());
        std::vector<Answer> queued;
        auto& r = world.createObject("Caster").addComponent<CastRecorder>();
        r.answers = &queued;
        queue(r, cs);
        EXPECT_EQ(physics->queuedCasts(), cs.size());
        EXPECT_TRUE(queued.empty()) << "nothing is answered before the run";
        physics->runQueuedCasts();
        // Vector equality checks count, order and exact float values at once, with no tolerance.
        EXPECT_EQ(queued, direct);
        EXPECT_EQ(physics->queuedCasts(), 0u);
        // The pool dies at the end of this pass while the world lives on, so the world must let go
        // of its pointer first. The type is spelled out because nullptr does not carry it.
        world.setService<WorkerPool>(nullptr);
    }
}

TEST_F(CastQueueTest, TheStepAnswersBeforeItMovesAnything) {
    GameObject& target = box("Target", {0.f, 0.f, 5.f});
    body(target, true, false);
    step();
    std::vector<Answer> answers;
    auto& r = world.createObject("Caster").addComponent<CastRecorder>();
    r.answers = &answers;
    physics->queueLinecast(r, r, {0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, LayerMask::kEverything, 7);
    // The cast and the move both wait for the same step. The near face at z 4.5 gives distance
    // 4.5; had the move to z 8 come first, it would be 7.5.
    target.getComponent<Rigidbody>()->movePosition({0.f, 0.f, 8.f});
    step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].tag, 7u);
    EXPECT_EQ(answers[0].object, &target);
    EXPECT_NEAR(answers[0].distance, 4.5f, 1e-3f) << "where the target stood as the step began";
}

TEST_F(CastQueueTest, AnOwnerGoneBeforeTheAnswersGetsNone) {
    street();
    step();
    const std::vector<Cast> cs = casts();
    for (const int workers : {0, 4}) {
        SCOPED_TRACE(workers);
        std::unique_ptr<WorkerPool> pool = workers ? std::make_unique<WorkerPool>(workers) : nullptr;
        world.setService(pool.get());
        std::vector<Answer> kept, dropped;
        auto& stays = world.createObject("Stays").addComponent<CastRecorder>();
        auto& goes = world.createObject("Goes").addComponent<CastRecorder>();
        stays.answers = &kept;
        goes.answers = &dropped;
        // The casts of the owner that goes are queued first, so the other owner's answers have to
        // come from behind 160 dropped ones.
        queue(goes, cs);
        queue(stays, cs);
        // The reference goes must not be used after this. The vector dropped outlives the
        // recorder, so it can still be looked at after the run.
        world.destroyImmediate(goes.gameObject());
        physics->runQueuedCasts();
        EXPECT_TRUE(dropped.empty());
        EXPECT_EQ(kept.size(), cs.size());
        world.setService<WorkerPool>(nullptr);
    }
}

}  // namespace
