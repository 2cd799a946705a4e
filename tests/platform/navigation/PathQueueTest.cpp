/*
 * Compares paths answered through the navigation queue with those found by a direct search, with
 * and without worker threads. Requests go in through queue(), tagged with their index, and wait
 * until a world frame or runQueuedPaths() answers them; a PathRecorder then stores each answer in
 * the order heard. The world holds only a pointer to the worker pool, so the tests take the pool
 * out of the world before it is destroyed.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/navigation/PathListener.h"
#include "platform/runtime/WorkerPool.h"

using namespace bc;
using namespace bc::test;

namespace {

struct Answer {
    std::uint32_t tag = 0;
    bool found = false;
    std::vector<glm::vec3> corners;
    // Compares the corners as exact floats, so a queued path must match the direct one to the last
    // bit.
    bool operator==(const Answer&) const = default;
};

// Writes down every answer it hears, in order.
class PathRecorder : public Behaviour, public PathListener {
    BC_COMPONENT(PathRecorder, Behaviour)
  public:
    // Must be set before answers are delivered, and the vector must outlive their delivery.
    std::vector<Answer>* answers = nullptr;
    void onPathResult(std::uint32_t tag, bool found, const std::vector<glm::vec3>& corners) override {
        answers->push_back({tag, found, corners});
    }
};

class PathQueueTest : public NavWorldTest {
  protected:
    // Across the wall, round it, into the shed (partial), from off the mesh (none).
    struct Request {
        glm::vec3 from, to;
    };
    // A fixed mix of 48 requests. x runs from -14 to 14 in steps of 4, and odd and even ones cross
    // the wall in opposite directions: i = 1 goes from (-10, 0, -12) to (5, 0, 12). Multiples of 9
    // aim into the shed, and 0, 17 and 34 start far off the mesh.
    static std::vector<Request> requests() {
        std::vector<Request> out;
        for (int i = 0; i < 48; ++i) {
            const float x = static_cast<float>(i % 8) * 4.f - 14.f;
            const glm::vec3 from(x, 0.f, i % 2 ? -12.f : 6.f);
            glm::vec3 to(-x * 0.5f, 0.f, i % 2 ? 12.f : -8.f);
            if (i % 9 == 0) to = Yard::kShed;
            out.push_back({i % 17 == 0 ? glm::vec3(x, 30.f, 90.f) : from, to});
        }
        return out;
    }
    void queue(PathRecorder& r, const std::vector<Request>& rs) {
        for (std::uint32_t i = 0; i < rs.size(); ++i)
            nav.queuePath(r, r, rs[i].from, rs[i].to, i);
    }
};

TEST_F(PathQueueTest, QueuedPathsAnswerAsTheSearchDoesInTheOrderQueuedWithAnyWorkers) {
    const std::vector<Request> rs = requests();
    std::vector<Answer> direct;
    for (std::uint32_t i = 0; i < rs.size(); ++i) {
        Answer a{i, false, {}};
        a.found = nav.findPath(rs[i].from, rs[i].to, a.corners);
        direct.push_back(a);
    }
    // Makes sure the sample holds both outcomes, or the comparison below would prove little.
    ASSERT_GT(std::count_if(direct.begin(), direct.end(), [](const Answer& a) { return a.found; }), 30);
    ASSERT_GT(std::count_if(direct.begin(), direct.end(), [](const Answer& a) { return !a.found; }), 1);
    for (const int workers : {0, 1, 4}) {
        SCOPED_TRACE(workers);
        // Zero workers means no pool at all: the world is given a null service and the queue must
        // still be answered.
        std::unique_ptr<WorkerPool> pool = workers ? std::make_unique<WorkerPool>(workers) : nullptr;
        world.setService(pool.get());
        std::vector<Answer> queued;
        auto& r = world.createObject("Asker").addComponent<PathRecorder>();
        r.answers = &queued;
        queue(r, rs);
        EXPECT_EQ(nav.queuedPaths(), rs.size());
        world.frame(1.f / 60.f);  // answered after the per-frame calls
        EXPECT_EQ(queued, direct);
        EXPECT_EQ(nav.queuedPaths(), 0u);
        world.setService<WorkerPool>(nullptr);
    }
}

TEST_F(PathQueueTest, AnOwnerGoneBeforeTheAnswersGetsNoneAndNoMeshFindsNothing) {
    const std::vector<Request> rs = requests();
    WorkerPool pool(4);
    world.setService(&pool);
    std::vector<Answer> kept, dropped;
    auto& stays = world.createObject("Stays").addComponent<PathRecorder>();
    auto& goes = world.createObject("Goes").addComponent<PathRecorder>();
    stays.answers = &kept;
    goes.answers = &dropped;
    queue(goes, rs);
    queue(stays, rs);
    // The owner goes while its 48 requests are still waiting ahead of the other owner's, which
    // must all be answered even so.
    world.destroyImmediate(goes.gameObject());
    nav.runQueuedPaths();
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(kept.size(), rs.size());

    // A scene with nothing walkable has no mesh: every request is answered "none".
    EXPECT_FALSE(nav.build("", [](NavMeshGeometry&) {}));
    kept.clear();
    queue(stays, rs);
    nav.runQueuedPaths();
    ASSERT_EQ(kept.size(), rs.size());
    for (const Answer& a : kept)
        EXPECT_TRUE(!a.found && a.corners.empty());
    world.setService<WorkerPool>(nullptr);
}

}  // namespace
