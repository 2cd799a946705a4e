// Fights with the enemies' sight lines queued on none, 0, 1, 4 and all of the machine's workers come out
// the same, sample for sample: level 1 played from the bot's recorded input (as `bladecity --headless
// --level 1 --replay` plays it), and a crowd whose lines come many to a step.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
#include "game/enemies/PlayerDetected.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/runtime/WorkerPool.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

constexpr int kSampleEvery = 20;

// What a fight is: every enemy's place and health, the player's place and health, the kills.
struct Fight {
    std::vector<float> places;  // each sample's enemies, then the player, x y z
    std::vector<int> enemyHealth;
    std::vector<float> playerHealth;
    int kills = 0;
    int hits = 0;  // samples in which the enemies' health, or the player's, went down
    int lastEnemyTotal = -1;
    int mostLooking = 0;  // front cones testing their line at once
};

void sample(GameWorld& g, Fight& f) {
    int total = 0;
    for (const GameObject* o : g.world->objects()) {
        if (!o->getComponent<EnemyAI_Alternate>() || o->destroying()) continue;
        const glm::vec3 p = o->transform().position();
        f.places.insert(f.places.end(), {p.x, p.y, p.z});
        if (const auto* h = o->getComponent<HealthManager>()) {
            f.enemyHealth.push_back(h->health);
            total += std::max(0, h->health);
        }
    }
    if (f.lastEnemyTotal >= 0 && total < f.lastEnemyTotal) ++f.hits;
    f.lastEnemyTotal = total;
    const GameManager* gm = GameManager::find(*g.world);
    const GameObject* player = gm ? gm->player.get() : nullptr;
    if (!player) return;
    const glm::vec3 p = player->transform().position();
    f.places.insert(f.places.end(), {p.x, p.y, p.z});
    if (const auto* body = player->getComponent<ThirdPersonController>()) {
        if (!f.playerHealth.empty() && body->currentHealth < f.playerHealth.back()) ++f.hits;
        f.playerHealth.push_back(body->currentHealth);
    }
    f.kills = gm->enemiesDefeated;
}

// Level 1 as the game starts it, the bot's recorded win playing: the whole run, to the level's end.
void playLevel1(GameWorld& g, Fight& f) {
    g.loader->setWaitForReads(true);
    auto op = g.loader->loadSceneAsync(1);
    op->wait();
    for (int i = 0; i < 600 && !op->isDone(); ++i)
        g.world->frame(1.f / 60.f);
    ASSERT_TRUE(op->isDone() && !op->failed());
    std::vector<LoadError> errors;
    auto replay = InputReplay::load(std::string(BC_FIXTURES) + "/../recordings/level01-bot.json", errors);
    ASSERT_TRUE(replay) << describe(errors);
    const std::int64_t frames = replay->frames();
    g.services->input().addSource(std::move(replay));
    for (std::int64_t i = 0; i < frames; ++i) {
        g.world->frame(1.f / 60.f);
        if (i % kSampleEvery == 0) sample(g, f);
    }
}

// A crowd hunting a player on a roof nobody can reach (tests/fixtures/game/EnemyCity.json): the front
// cones that hold the player test their lines against the walls every step, many in one batch.
void playCrowd(GameWorld& g, Fight& f) {
    constexpr int kEnemies = 48;
    ASSERT_TRUE(g.load(GameWorld::fixture("EnemyCity.json")));
    const char* kinds[] = {"templates/enemies/Thug.json", "templates/enemies/MeleeFighter.json",
                           "templates/enemies/Gunman.json"};
    for (int i = 0; i < kEnemies; ++i) {
        GameObject* t = g.loader->loadTemplate(kinds[i % 3]);
        ASSERT_NE(t, nullptr) << kinds[i % 3];
        const float street = -30.f + 20.f * static_cast<float>(i % 4);
        const float along = -40.f + 80.f * static_cast<float>(i) / kEnemies;
        const glm::vec3 at = i % 2 ? glm::vec3(street, 0.f, along) : glm::vec3(along, 0.f, street);
        GameObject& o = g.world->instantiate(*t, at, glm::quat(1.f, 0.f, 0.f, 0.f));
        o.setActive(true);
        auto* e = o.getComponent<EnemyAI_Alternate>();
        e->Optimized_AI = EnemyAI_Alternate::OPTIMIZED_AI::NO;
        e->NPCState = EnemyAI_Alternate::NPC_STATE::Player_Detected;
    }
    for (int i = 0; i < 60 * 12; ++i) {
        g.world->frame(1.f / 60.f);
        if (i % kSampleEvery) continue;
        sample(g, f);
        int looking = 0;
        for (const GameObject* o : g.world->objects())
            if (const auto* cone = o->getComponent<PlayerDetected>(); cone && cone->castLine) ++looking;
        f.mostLooking = std::max(f.mostLooking, looking);
    }
}

// A fresh game world; `workers` -1: no pool at all.
Fight play(void (*scene)(GameWorld&, Fight&), int workers) {
    GameWorld g;
    std::unique_ptr<WorkerPool> pool;
    if (workers >= 0) {
        pool = std::make_unique<WorkerPool>(workers);
        pool->limitShares(1);  // even a step's two sight lines go out to the workers
    }
    g.world->setService(pool.get());
    Fight f;
    scene(g, f);
    g.world->setService<WorkerPool>(nullptr);
    return f;
}

void expectSameWithAnyWorkers(void (*scene)(GameWorld&, Fight&), const Fight& alone) {
    ASSERT_FALSE(alone.places.empty());
    for (const int workers : {-1, 1, 4, WorkerPool::defaultWorkers()}) {
        SCOPED_TRACE(workers);
        const Fight f = play(scene, workers);
        EXPECT_EQ(f.kills, alone.kills);
        EXPECT_EQ(f.hits, alone.hits);
        EXPECT_EQ(f.mostLooking, alone.mostLooking);
        EXPECT_EQ(f.enemyHealth, alone.enemyHealth);
        EXPECT_EQ(f.playerHealth, alone.playerHealth);
        EXPECT_EQ(f.places, alone.places) << "every enemy and the player where they were";
    }
}

TEST(RecordedFightWorkers, TheRecordedLevelComesOutTheSameWithAnyNumberOfWorkers) {
    const Fight alone = play(playLevel1, 0);
    EXPECT_GT(alone.kills, 0) << "the recording fights";
    EXPECT_GT(alone.hits, 0);
    expectSameWithAnyWorkers(playLevel1, alone);
}

TEST(RecordedFightWorkers, ACrowdsBatchesOfSightLinesComeOutTheSameWithAnyNumberOfWorkers) {
    const Fight alone = play(playCrowd, 0);
    EXPECT_GE(alone.mostLooking, 8) << "batches of many lines";
    expectSameWithAnyWorkers(playCrowd, alone);
}

}  // namespace
}  // namespace bc::test
