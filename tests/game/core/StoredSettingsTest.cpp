#include <gtest/gtest.h>

#include "game/core/SavedKeys.h"
#include "platform/audio/AudioService.h"
#include "platform/render/RenderQuality.h"
#include "tests/game/GameWorld.h"

using namespace bc;
using namespace bc::test;

namespace {

struct Stored {
    int graphics;  // -1: nothing stored
    float volume;  // < 0: nothing stored
    bool effects;  // what the level then has
    bool mediumDetail;
    float heard;
};

// A level started with no menu before it (--level N) takes the graphics level and the sound volume the
// store holds; a stored graphics value other than 0 or 1 leaves the renderer as it is.
TEST(StoredSettings, ALevelStartsWithTheStoredGraphicsAndSound) {
    const Stored cases[] = {
        {0, 0.3f, false, true, 0.3f},
        {1, 0.7f, true, false, 0.7f},
        {7, -1.f, true, false, 1.f},
        {-1, 2.f, true, false, 1.f},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(testing::Message() << "graphics " << c.graphics << ", volume " << c.volume);
        GameWorld g;
        if (c.graphics >= 0) g.prefs->setInt(SavedKeys::kGraphics, c.graphics);
        if (c.volume >= 0.f) g.prefs->setFloat(SavedKeys::kSoundVolume, c.volume);
        g.load(GameWorld::fixture("HudLevel.json"));
        g.frames(2);
        const auto* quality = g.world->service<RenderQuality>();
        ASSERT_NE(quality, nullptr);
        EXPECT_EQ(quality->imageEffects, c.effects);
        EXPECT_EQ(quality->meshDetail.has_value(), c.mediumDetail);
        EXPECT_FLOAT_EQ(g.world->service<AudioService>()->volume(), c.heard);
    }
}

}  // namespace
