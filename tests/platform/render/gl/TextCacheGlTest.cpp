#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/gl/TextCache.h"

using namespace bc;
using namespace bc::test;

namespace {

// Texts are drawn as the UI lays them out: a line break starts a new line, and a text wider than its
// rect breaks between words to fit it; a text that fits on one line is drawn as one line.
TEST(TextCache, BreaksLinesAtNewlinesAndToFitTheWidth) {
    GlContext* context = sharedContext();
    if (!context) GTEST_SKIP() << "no EGL display can be made on this machine: nothing to draw with";
    TextCache cache(context->gl());
    const TextCache::Entry* one = cache.get("Take them down", 20);
    ASSERT_NE(one, nullptr);
    const int oneHeight = one->height;
    const int oneWidth = one->width;

    const TextCache::Entry* fits = cache.get("Take them down", 20, oneWidth + 10, 0.5f);
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->height, oneHeight);
    EXPECT_EQ(fits->width, oneWidth);

    const TextCache::Entry* broken = cache.get("Take them\ndown", 20);
    ASSERT_NE(broken, nullptr);
    EXPECT_GE(broken->height, 2 * oneHeight - 2);

    const std::string longLine = "This game is a work of fiction. Any likeness to real people is a coincidence.";
    const TextCache::Entry* wrapped = cache.get(longLine, 20, 300, 0.5f);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->width, 300);
    EXPECT_GE(wrapped->height, 2 * oneHeight - 2);
}

}  // namespace
