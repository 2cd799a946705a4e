/*
 * Builds WAV files in memory and checks that WavFile::parse reads the sound ones and refuses the
 * others with a message saying what was expected. A Header starts out as a valid mono file, a case
 * edits a few of its fields, and bytes() lays out the chunks from them. The good cases go through
 * parse as a Header, so the result can be compared with the fields; the bad ones are stored as
 * finished bytes, since some are cut short afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

using namespace bc;

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first: 8000 is 0x1F40 and becomes 40 1F.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
// The low half goes first as well, so 8000 becomes 40 1F 00 00.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so shorter names need their padding space, as
// in "fmt ".
void tag(Bytes& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

// A header written field by field, so each case can break exactly one thing.
struct Header {
    const char* riff = "RIFF";
    const char* wave = "WAVE";
    unsigned format = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    int blockAlign = -1;  // -1: the right one
    std::uint32_t fmtSize = 16;
    bool extensible = false;
    unsigned subFormat = 1;
    std::uint32_t frames = 800;
    std::uint32_t extraDataBytes = 0;  // a torn frame at the end
    int dataClaims = -1;               // -1: what is there
    bool listBeforeData = false;       // an odd-sized chunk the reader must skip, with its pad byte
    bool dataBeforeFmt = false;
    bool noData = false;
    bool noFmt = false;

    Bytes bytes() const {
        Bytes fmt;
        // Bytes per frame: 2 channels of 16 bits give 4. An overridden value also changes the byte
        // rate and the amount of data below, so the file stays consistent with the wrong figure.
        const unsigned align = blockAlign >= 0 ? static_cast<unsigned>(blockAlign) : channels * bits / 8;
        // The extensible form puts a marker here and moves the real format code into subFormat.
        put16(fmt, extensible ? 0xFFFE : format);
        put16(fmt, channels);
        put32(fmt, rate);
        put32(fmt, rate * align);
        put16(fmt, align);
        put16(fmt, bits);
        if (extensible) {
            // Size of what follows: 2 bytes of valid bits, 4 of channel mask, 2 of format code and
            // 14 of filler make 22.
            put16(fmt, 22);
            put16(fmt, bits);
            put32(fmt, 0);
            put16(fmt, subFormat);
            for (int i = 0; i < 14; ++i)
                fmt.push_back(0);
        }
        // Cuts the 16-byte body down to fmtSize: 14 drops the two bytes of bits. The chunk size
        // written below is taken from what is left, so the chunk is short but not torn.
        while (fmt.size() > fmtSize && !extensible)
            fmt.pop_back();
        Bytes fmtChunk;
        tag(fmtChunk, "fmt ");
        put32(fmtChunk, static_cast<std::uint32_t>(fmt.size()));
        fmtChunk.insert(fmtChunk.end(), fmt.begin(), fmt.end());

        const std::uint32_t dataBytes = frames * align + extraDataBytes;
        Bytes data;
        tag(data, "data");
        // The claimed size may differ from the bytes appended next, which is how a chunk is made
        // to run past the end of the file.
        put32(data, dataClaims >= 0 ? static_cast<std::uint32_t>(dataClaims) : dataBytes);
        // Resizing from the current size keeps the 8 bytes of tag and length already written.
        data.resize(data.size() + dataBytes, 0x80);

        Bytes b;
        tag(b, riff);
        put32(b, 0);  // readers cannot trust this size, and this one does not
        tag(b, wave);
        if (listBeforeData) {
            tag(b, "LIST");
            // The length says 3 but 4 bytes follow, because the pad byte is not counted. A reader
            // that forgets it looks for the next tag one byte too early.
            put32(b, 3);
            b.insert(b.end(), {'a', 'b', 'c', 0});
        }
        if (dataBeforeFmt && !noData) b.insert(b.end(), data.begin(), data.end());
        if (!noFmt) b.insert(b.end(), fmtChunk.begin(), fmtChunk.end());
        if (!dataBeforeFmt && !noData) b.insert(b.end(), data.begin(), data.end());
        return b;
    }
};

struct GoodCase {
    const char* name;
    Header h;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures; without
// it the struct would be dumped as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.name;
}

// Starts from the valid defaults, so a case spells out only what differs.
Header with(void (*edit)(Header&)) {
    Header h;
    edit(h);
    return h;
}

const GoodCase kGood[] = {
    {"Mono16", Header{}},
    {"Mono8", with([](Header& h) { h.bits = 8; })},
    {"Stereo16", with([](Header& h) { h.channels = 2; })},
    {"Stereo8At44100", with([](Header& h) {
         h.channels = 2;
         h.bits = 8;
         h.rate = 44100;
         // 4410 frames at 44100 Hz last 0.1 s, and at 2 bytes a frame take 8820 bytes.
         h.frames = 4410;
     })},
    {"OddRate", with([](Header& h) { h.rate = 11025; })},
    {"Extensible", with([](Header& h) { h.extensible = true; })},
    {"LongerFmtChunk", with([](Header& h) { h.fmtSize = 18; })},
    {"SkipsOtherChunks", with([](Header& h) { h.listBeforeData = true; })},
    {"TornLastFrame", with([](Header& h) {
         h.channels = 2;
         // Three bytes are less than one 4-byte frame: the chunk holds 3203 bytes, of which 3200
         // count.
         h.extraDataBytes = 3;
     })},
    {"Empty", with([](Header& h) { h.frames = 0; })},
};

class WavGood : public testing::TestWithParam<GoodCase> {};

TEST_P(WavGood, ReadsFormatAndLength) {
    const Header& h = GetParam().h;
    const Bytes b = h.bytes();
    std::string error;
    const auto wav = WavFile::parse(b, &error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->channels, static_cast<int>(h.channels));
    EXPECT_EQ(wav->sampleRate, static_cast<int>(h.rate));
    EXPECT_EQ(wav->bitsPerSample, static_cast<int>(h.bits));
    EXPECT_EQ(wav->frames(), h.frames);
    EXPECT_EQ(wav->dataBytes, h.frames * h.channels * h.bits / 8) << "whole frames only";
    EXPECT_DOUBLE_EQ(wav->length(), static_cast<double>(h.frames) / h.rate);
    // Stops here if the range is wrong, since the iterators below are computed from the offset.
    ASSERT_LE(wav->dataOffset + wav->dataBytes, b.size());
    // The sample data follows a 4-byte tag and a 4-byte length, so the tag starts 8 bytes before
    // it. This proves the offset points into the right chunk even when others come first.
    EXPECT_EQ(std::string(b.begin() + static_cast<std::ptrdiff_t>(wav->dataOffset) - 8,
                          b.begin() + static_cast<std::ptrdiff_t>(wav->dataOffset) - 4),
              "data");
}

INSTANTIATE_TEST_SUITE_P(Headers, WavGood, testing::ValuesIn(kGood),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    Bytes bytes;
    const char* expected;  // part of the message
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes bad(void (*edit)(Header&)) {
    return with(edit).bytes();
}
// Here n is below the file's size, so this only drops the tail.
Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

// Some numbers follow from the layout. The default file has 800 frames of 2 bytes, hence "1600
// left". Cutting at 30 leaves 12 bytes of file header, 8 of chunk header and 10 of the 16 format
// bytes. Cutting at 12 ends right after "WAVE".
const BadCase kBad[] = {
    {"Nothing", {}, "expected a RIFF file"},
    {"NotRiff", bad([](Header& h) { h.riff = "RIFX"; }), "expected a RIFF file"},
    {"NotWave", bad([](Header& h) { h.wave = "AVI "; }), "expected a WAVE file, got \"AVI \""},
    {"FloatSamples", bad([](Header& h) { h.format = 3; }), "expected PCM samples (format 1), got format 3"},
    {"ExtensibleFloat", bad([](Header& h) {
         h.extensible = true;
         h.subFormat = 3;
     }),
     "got format 3"},
    {"SixChannels", bad([](Header& h) { h.channels = 6; }), "expected 1 or 2 channels, got 6"},
    {"NoChannels", bad([](Header& h) { h.channels = 0; }), "expected 1 or 2 channels, got 0"},
    {"TwentyFourBits", bad([](Header& h) { h.bits = 24; }), "expected 8 or 16 bits per sample, got 24"},
    {"RateZero", bad([](Header& h) { h.rate = 0; }), "expected a sample rate from 1 to 384000 Hz, got 0"},
    {"RateHuge", bad([](Header& h) { h.rate = 4000000; }), "got 4000000"},
    {"WrongBlockAlign", bad([](Header& h) { h.blockAlign = 3; }), "expected a block align of 2 bytes, got 3"},
    {"ShortFmt", bad([](Header& h) { h.fmtSize = 14; }),
     "expected a \"fmt \" chunk of at least 16 bytes, got 14"},
    {"NoFmt", bad([](Header& h) { h.noFmt = true; }), "expected a \"fmt \" chunk before the \"data\" chunk"},
    {"DataBeforeFmt", bad([](Header& h) { h.dataBeforeFmt = true; }), "before the \"data\" chunk"},
    {"NoData", bad([](Header& h) { h.noData = true; }), "expected a \"data\" chunk"},
    {"DataPastTheEnd", bad([](Header& h) { h.dataClaims = 100000; }),
     "the \"data\" chunk runs past the end of the file (100000 bytes, 1600 left)"},
    {"CutInsideFmt", cut(Header{}.bytes(), 30), "the \"fmt \" chunk runs past the end of the file"},
    {"HeaderOnly", cut(Header{}.bytes(), 12), "expected a \"fmt \" chunk"},
};

class WavBad : public testing::TestWithParam<BadCase> {};

TEST_P(WavBad, IsRefusedWithWhatWasExpected) {
    std::string error;
    EXPECT_FALSE(WavFile::parse(GetParam().bytes, &error));
    // Looks for a part of the message, so a case can leave out wording it does not care about; on
    // failure the full text is shown.
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Headers, WavBad, testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
