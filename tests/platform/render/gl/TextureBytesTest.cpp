#include <gtest/gtest.h>

#include "platform/render/gl/TextureBytes.h"

using namespace bc;

namespace {

// Texels times their bytes, a third more with mipmaps; nothing for an empty or nonsensical size.
TEST(TextureBytes, CountsTexelsTimesTheirSizeAndAThirdMoreForMipmaps) {
    const std::int64_t start = TextureBytes::uploaded();
    TextureBytes::note(512, 512, 4);
    EXPECT_EQ(TextureBytes::uploaded() - start, 1 << 20);
    TextureBytes::note(300, 300, 4, true);
    EXPECT_EQ(TextureBytes::uploaded() - start, (1 << 20) + 360000 + 120000);
    TextureBytes::note(0, 300, 4);
    TextureBytes::note(-5, 300, 4);
    TextureBytes::note(10, 10, 0);
    EXPECT_EQ(TextureBytes::uploaded() - start, (1 << 20) + 480000);
}

}  // namespace
