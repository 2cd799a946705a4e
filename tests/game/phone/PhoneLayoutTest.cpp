#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/PhoneProfile.h"
#include "game/frontend/MainMenuController.h"
#include "packages/touch/TouchStick.h"
#include "platform/device/PhoneScreen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// A game world on one of the phone's screens, through the phone profile.
struct OnPhone {
    explicit OnPhone(const std::array<int, 2>& size) : screen(size[0], size[1]) {
        PhoneProfile::apply(*g.world, screen);
    }
    Rect safe() const {
        const ScreenInsets in = screen.insets();
        return {{in.left, in.bottom},
                {static_cast<float>(screen.width()) - in.right, static_cast<float>(screen.height()) - in.top}};
    }
    // Every element on a screen-space canvas that takes touches lies wholly within the safe area; one
    // that is shown (an enabled graphic, not clear) lies wholly within it or wholly outside it (a drawer
    // closed beyond its edge, neither drawn nor touched there); no two that take touches overlap. Backdrops
    // marked full screen reach the screen's edges on purpose: what they hold is checked. Returns the ones
    // that do not, one a line.
    std::string layoutFaults() const {
        const Rect s = safe();
        const glm::vec2 full(screen.width(), screen.height());
        std::ostringstream out;
        std::vector<std::pair<const GameObject*, Rect>> touched;
        int looked = 0;
        for (GameObject* o : g.world->objects()) {
            if (!o->activeInHierarchy()) continue;
            const RectTransform* rt = o->getComponent<RectTransform>();
            const Canvas* canvas = rt ? rt->canvas() : nullptr;
            if (!canvas || canvas->renderMode != CanvasRenderMode::ScreenSpace || !canvas->enabled()) continue;
            if ((!touchable(*o) && !shown(*o)) || (rt->fullScreen && !touchable(*o))) continue;
            const Rect r = rt->screenRect();
            if (r.max.x <= 0.f || r.max.y <= 0.f || r.min.x >= full.x || r.min.y >= full.y) continue;
            const bool meets = r.max.x > s.min.x && r.min.x < s.max.x && r.max.y > s.min.y && r.min.y < s.max.y;
            if (!meets && !touchable(*o)) continue;
            ++looked;
            if (touchable(*o)) touched.emplace_back(o, r);
            constexpr float kSlack = 0.5f;
            if (r.min.x < s.min.x - kSlack || r.min.y < s.min.y - kSlack || r.max.x > s.max.x + kSlack ||
                r.max.y > s.max.y + kSlack)
                out << o->name() << " (" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y
                    << ")\n";
        }
        for (std::size_t i = 0; i < touched.size(); ++i)
            for (std::size_t j = i + 1; j < touched.size(); ++j) {
                const Rect& a = touched[i].second;
                const Rect& b = touched[j].second;
                const glm::vec2 overlap = glm::min(a.max, b.max) - glm::max(a.min, b.min);
                if (overlap.x > 1.f && overlap.y > 1.f)
                    out << touched[i].first->name() << " overlaps " << touched[j].first->name() << "\n";
            }
        if (looked < 5) out << "only " << looked << " elements on the screen\n";
        return out.str();
    }
    static bool touchable(const GameObject& o) {
        const Button* b = o.getComponent<Button>();
        const PointerEvents* p = o.getComponent<PointerEvents>();
        const TouchStick* t = o.getComponent<TouchStick>();
        return (b && b->enabled()) || (p && p->enabled()) || (t && t->enabled());
    }
    static bool shown(const GameObject& o) {
        const Graphic* gr = o.getComponent<Graphic>();
        return gr && gr->enabled() && gr->drawColor().a > 0.01f;
    }

    PhoneScreen screen;
    GameWorld g;
};

std::string named(const std::array<int, 2>& size) {
    return std::to_string(size[0]) + "x" + std::to_string(size[1]);
}

// Level 1's HUD on each phone screen: as it starts (the mission panel over the HUD), in play, and paused.
TEST(PhoneLayout, LevelOnesHudLiesWithinTheSafeAreaOfEveryPhoneScreenUnoverlapped) {
    for (const auto& size : PhoneScreen::kSizes) {
        OnPhone p(size);
        ASSERT_TRUE(p.g.load("scenes/Level01.json"));
        p.g.seconds(6.5);
        ASSERT_TRUE(p.g.object("UIController/Tutorial_Intro_Panel").activeInHierarchy()) << named(size);
        EXPECT_EQ(p.layoutFaults(), "") << named(size) << ", the mission panel";
        p.g.services->ui().click(p.g.object("UIController/Tutorial_Intro_Panel/Ok"));
        p.g.seconds(1.0);
        ASSERT_TRUE(p.g.object("UIController/Controls").activeInHierarchy()) << named(size);
        EXPECT_EQ(p.layoutFaults(), "") << named(size) << ", in play";
        p.g.services->ui().click(p.g.object("UIController/Controls/Pause"));
        p.g.seconds(0.5);
        ASSERT_TRUE(p.g.object("UIController/PausePanel").activeInHierarchy()) << named(size);
        EXPECT_EQ(p.layoutFaults(), "") << named(size) << ", paused";
    }
}

// The main menu and the level selection (scene 0) on each phone screen.
TEST(PhoneLayout, TheMainMenuLiesWithinTheSafeAreaOfEveryPhoneScreenUnoverlapped) {
    for (const auto& size : PhoneScreen::kSizes) {
        for (const bool selection : {false, true}) {
            MainMenuController::isGPtoLS = selection;
            OnPhone p(size);
            ASSERT_TRUE(p.g.load("scenes/MainMenu.json"));
            p.g.seconds(14.5);
            const char* screen = selection ? "Canvas/LevelSelection" : "Canvas/MainMenu";
            ASSERT_TRUE(p.g.object(screen).activeInHierarchy()) << named(size) << " " << screen;
            EXPECT_EQ(p.layoutFaults(), "") << named(size) << " " << screen;
        }
        MainMenuController::isGPtoLS = false;
    }
}

}  // namespace
}  // namespace bc::test
