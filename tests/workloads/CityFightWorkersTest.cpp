#include <vector>

#include <gtest/gtest.h>

#include "bench/workloads/CityFight.h"
#include "bench/workloads/CityFightHunter.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// What a fight leaves behind: every hunter's place every 20 frames (by its slot), and the counts.
struct Record {
    std::vector<glm::vec3> places;
    CityFightTotals totals;
    bool operator==(const Record&) const = default;
};

constexpr int kHunters = 120;
constexpr int kFrames = 240;

Record fight(int workers) {
    CityFight f({kHunters, 42, workers});
    EXPECT_TRUE(f.setUp()) << f.error();
    Record r;
    for (int frame = 0; frame < kFrames; frame += 20) {
        f.runFrames(20);
        std::vector<glm::vec3> at(kHunters);
        for (Component* c : f.world().findComponents(CityFightHunter::staticType())) {
            const auto* h = static_cast<const CityFightHunter*>(c);
            at[static_cast<std::size_t>(h->slot)] = h->transform().position();
        }
        r.places.insert(r.places.end(), at.begin(), at.end());
    }
    r.totals = f.totals();
    return r;
}

TEST(CityFightWorkers, TheFightComesOutTheSameWithAnyNumberOfWorkers) {
    const Record alone = fight(0);
    // The fight must have happened: sights, strikes that landed, reach volumes that met the player.
    EXPECT_GT(alone.totals.sights, 0);
    EXPECT_GT(alone.totals.hits, 0);
    EXPECT_GT(alone.totals.contacts, 0);
    EXPECT_EQ(alone.totals.failedPaths, 0);
    for (const int workers : {1, 4, WorkerPool::defaultWorkers()}) {
        SCOPED_TRACE(workers);
        const Record r = fight(workers);
        EXPECT_EQ(r.totals, alone.totals);
        EXPECT_TRUE(r.places == alone.places);
    }
}

}  // namespace
