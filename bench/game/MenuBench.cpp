// Scene 0 to level 1, headless: from the level button's press to level 1's first frame, the menu's fixed
// waits (the fades and the loading panel's two seconds) left out of the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/BenchGame.h"
#include "game/frontend/MainMenuController.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class Menu : public bc::bench::BenchGame {
  public:
    // Scene 0 with the menu open at once (the splash skipped), as after its twelve seconds.
    bc::MainMenuController* open() {
        if (!loader().loadScene("scenes/MainMenu.json").ok()) return nullptr;
        loader().setWaitForReads(true);
        bc::GameObject* splash = world().find("Splash");
        bc::GameObject* menu = world().findIncludingInactive("MainMenuController");
        if (!splash || !menu) return nullptr;
        splash->setActive(false);
        menu->setActive(true);
        world().frame(kFrame);
        return menu->getComponent<bc::MainMenuController>();
    }
};

void BM_MenuToLevel1(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Menu>();
        bc::MainMenuController* menu = game->open();
        if (!menu) {
            state.SkipWithError("scenes/MainMenu.json does not open its menu");
            return;
        }
        bc::World& w = game->world();
        menu->LoadLevel(1);
        // The fixed waits, up to the frame before the one that asks for the load (the menu is gone once
        // that frame ends, so only frame counts and the loader are looked at from here on).
        const int waitFrames = static_cast<int>(2.f / kFrame) - 1;
        for (int i = 0; i < waitFrames; ++i)
            w.frame(kFrame);
        state.ResumeTiming();
        for (int i = 0; i < 600 && game->loader().activeSceneIndex() != 1; ++i)
            w.frame(kFrame);
        w.frame(kFrame);  // level 1's first frame: its components started, the level-start sequence under way
        state.PauseTiming();
        if (game->loader().activeSceneIndex() != 1) {
            state.SkipWithError("level 1 did not load");
            return;
        }
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuToLevel1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
