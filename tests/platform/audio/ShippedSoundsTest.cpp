#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"

using namespace bc;

namespace {

std::vector<std::string> shippedSounds() {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::directory_iterator(std::string(BC_ASSETS) + "/sounds"))
        paths.push_back("sounds/" + e.path().filename().string());
    return paths;
}

// Root mean square of 16-bit mono samples [from, from + count).
double rms(const AudioClip& c, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        std::int16_t v = 0;
        std::memcpy(&v, c.samples().data() + 2 * i, 2);
        sum += static_cast<double>(v) * v;
    }
    return std::sqrt(sum / static_cast<double>(count)) / 32768.0;
}

TEST(ShippedSounds, EveryFileLoadsAsAClip) {
    AudioClipLibrary lib(BC_ASSETS);
    const std::vector<std::string> paths = shippedSounds();
    ASSERT_GE(paths.size(), 30u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const AudioClip* c = lib.get(path);
        ASSERT_NE(c, nullptr) << lib.errors().back().text();
        EXPECT_GT(c->length(), 0.02f);
        EXPECT_LT(c->length(), 120.f);
    }
    EXPECT_TRUE(lib.errors().empty());
}

// The music loops: a minute or more, 16-bit mono from the OGG decoder, as loud where they end as where they
// begin (a loop that fades out or starts from silence jumps when it repeats).
TEST(ShippedSounds, MusicLoopsAreLongAndEndAsTheyBegin) {
    AudioClipLibrary lib(BC_ASSETS);
    for (const char* path : {"sounds/music-menu.ogg", "sounds/music-tension.ogg"}) {
        SCOPED_TRACE(path);
        const AudioClip* c = lib.get(path);
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->length(), 60.f);
        ASSERT_EQ(c->bitsPerSample(), 16);
        ASSERT_EQ(c->channels(), 1);
        const auto edge = static_cast<std::size_t>(c->sampleRate() / 4);
        const double start = rms(*c, 0, edge);
        const double end = rms(*c, c->frames() - edge, edge);
        EXPECT_GT(start, 0.02);
        EXPECT_GT(end, 0.02);
        EXPECT_LT(std::abs(std::log(start / end)), std::log(2.0)) << start << " vs " << end;
    }
}

}  // namespace
