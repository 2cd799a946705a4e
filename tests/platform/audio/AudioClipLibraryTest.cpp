/*
 * Checks the clip library against small sound files: what it reads from good ones, that a path is
 * loaded once, and how bad paths end as a recorded error and a null clip. Each test makes its own
 * library, so sizes and error counts start from zero.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioFixture.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/device/Log.h"

using namespace bc;
using namespace bc::test;

namespace {

// Counts log lines holding the text, so a test can tell a message logged once from one repeated.
std::size_t linesWith(const std::string& text) {
    const auto lines = Log::lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

struct Fixture {
    const char* path;
    int channels, rate, bits;
    std::size_t frames;  // as make_sounds.py writes them
};
const Fixture kFixtures[] = {
    {"sounds/half-mono8.wav", 1, 8000, 8, 4000},
    {"sounds/tenth-stereo16.wav", 2, 12000, 16, 1200},
};

TEST(AudioClipLibrary, ReadsFormatAndLengthFromTheHeader) {
    AudioClipLibrary lib(kSounds);
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.path);
        const AudioClip* c = lib.get(f.path);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->path(), f.path);
        EXPECT_EQ(c->channels(), f.channels);
        EXPECT_EQ(c->sampleRate(), f.rate);
        EXPECT_EQ(c->bitsPerSample(), f.bits);
        EXPECT_EQ(c->frames(), f.frames);
        // The size is in bytes, over all channels: 1200 frames of 2 channels at 16 bits make 4800.
        EXPECT_EQ(c->samples().size(), f.frames * static_cast<std::size_t>(f.channels * f.bits / 8));
        // Frames over rate, in seconds: 4000 / 8000 gives 0.5 and 1200 / 12000 gives 0.1.
        EXPECT_FLOAT_EQ(c->length(), static_cast<float>(f.frames) / static_cast<float>(f.rate));
    }
    EXPECT_TRUE(lib.errors().empty());
}

TEST(AudioClipLibrary, TheGamesClickIsAShortSound) {
    AudioClipLibrary lib(BC_ASSETS);
    const AudioClip* c = lib.get("sounds/click.wav");
    ASSERT_NE(c, nullptr) << (lib.errors().empty() ? "" : lib.errors()[0].text());
    EXPECT_GT(c->length(), 0.f);
    EXPECT_LE(c->length(), 0.25f);
}

TEST(AudioClipLibrary, LoadsEachPathOnce) {
    AudioClipLibrary lib(kSounds);
    const AudioClip* a = lib.get(kHalf);
    EXPECT_EQ(lib.get(kHalf), a);
    EXPECT_EQ(lib.find(kHalf), a);
    EXPECT_EQ(lib.size(), 1u);
    const AudioClip* b = lib.get(kTenth);
    EXPECT_NE(b, a);
    EXPECT_EQ(lib.size(), 2u);
    EXPECT_NE(a->id(), b->id());
    EXPECT_TRUE(lib.owns(a) && lib.owns(b));
    AudioClipLibrary other(kSounds);
    EXPECT_FALSE(other.owns(a)) << "clips are told apart by library, not by path";
    EXPECT_NE(other.serial(), lib.serial());
}

struct BadSound {
    const char* name;
    const char* path;
    const char* expected;  // part of the message
};
// GoogleTest finds this by argument type and prints the case by its name instead of its raw bytes.
void PrintTo(const BadSound& b, std::ostream* os) {
    *os << b.name;
}
// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
const BadSound kBadSounds[] = {
    {"Missing", "sounds/none.wav", "file not found"},
    {"AFolder", "sounds", "expected a WAV file, found something else"},
    {"Truncated", "sounds/truncated.wav", "the \"data\" chunk runs past the end of the file"},
    {"NotAWav", "sounds/text.wav", "expected a RIFF file"},
    {"BrokenOgg", "sounds/broken.ogg", "expected an OGG Vorbis stream that decodes"},
    {"OutsideTheFolder", "../data/sounds/hit.wav", "must be relative to the assets folder"},
    {"Absolute", "/etc/hostname", "must be relative to the assets folder"},
};

class BadSounds : public testing::TestWithParam<BadSound> {};

TEST_P(BadSounds, AreLoadErrorsLoggedOnceAndReadAsNoClip) {
    CapturedLog capture;
    AudioClipLibrary lib(kSounds);
    const BadSound& bad = GetParam();
    EXPECT_EQ(lib.get(bad.path), nullptr);
    // The second request must also give null, without a second error or log line: a failed path is
    // remembered.
    EXPECT_EQ(lib.get(bad.path), nullptr);
    ASSERT_EQ(lib.errors().size(), 1u);
    const LoadError& e = lib.errors()[0];
    EXPECT_EQ(e.file, bad.path);
    EXPECT_NE(e.message.find(bad.expected), std::string::npos) << e.message;
    EXPECT_EQ(linesWith(e.text()), 1u);
    // Failed paths do not count as clips.
    EXPECT_EQ(lib.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSounds, testing::ValuesIn(kBadSounds),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty path means that no sound was chosen, so unlike a missing file it leaves no error.
TEST(AudioClipLibrary, EmptyPathIsNoClipAndNoError) {
    AudioClipLibrary lib(kSounds);
    EXPECT_EQ(lib.get(""), nullptr);
    EXPECT_TRUE(lib.errors().empty());
}

}  // namespace
