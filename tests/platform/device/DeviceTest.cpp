/*
 * Checks which addresses a device opens, what it remembers of screen, cursor and quit requests,
 * and when a call goes on to its backend. Most tests wrap a recording backend in a device, call
 * the device, then compare its getters with what the backend received. The log is captured around
 * each test, because the reason for a refusal shows up only there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "tests/platform/device/CapturedLog.h"

namespace {

// Stands in for the OS and remembers what reached it.
class RecordingBackend final : public bc::DeviceBackend {
  public:
    // One call as it arrived. The defaulted equality lets a test compare the whole list of calls
    // at once.
    struct Resolution {
        int width;
        int height;
        bool fullscreen;
        bool operator==(const Resolution&) const = default;
    };

    // Records the address even when it is set to fail, so a test can tell an address refused by
    // the device (nothing recorded) from one the backend could not open (one entry). The view is
    // copied into a string because its text may not outlive the call.
    bool openAddress(std::string_view address) override {
        opened.emplace_back(address);
        return openSucceeds;
    }
    void applyResolution(int width, int height, bool fullscreen) override {
        resolutions.push_back({width, height, fullscreen});
    }
    void applyCursorVisible(bool visible) override { cursor.push_back(visible); }
    void vibrate() override { ++vibrations; }

    bool openSucceeds = true;
    std::vector<std::string> opened;
    std::vector<Resolution> resolutions;
    std::vector<bool> cursor;
    int vibrations = 0;
};

class DeviceTest : public ::testing::Test {
  protected:
    // The raw pointer is taken before the move, which leaves the unique_ptr null. Each call points
    // recorder at the newest backend, so a test with two devices sees the second one's records.
    // The pointer is valid only while that device keeps this backend.
    bc::Device makeDevice(bc::Platform platform = bc::Platform::Desktop) {
        auto backend = std::make_unique<RecordingBackend>();
        recorder = backend.get();
        return bc::Device(std::move(backend), platform);
    }

    bc::CapturedLog log_;
    RecordingBackend* recorder = nullptr;  // owned by the device under test
};

struct AddressCase {
    std::string address;
    bool allowed;
};

// Failures name the address, not the struct's bytes.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.address);
}

class AllowedAddressTest : public ::testing::TestWithParam<AddressCase> {};

// The check is static, so the rules are tested without a device or a backend.
TEST_P(AllowedAddressTest, MatchesTheRules) {
    EXPECT_EQ(bc::Device::isAllowedAddress(GetParam().address), GetParam().allowed) << GetParam().address;
}

// The accepted rows fix the rules: https in any letter case or market, then a host, with an
// optional port, path, query and fragment. Port 0 and 65536 lie just outside the valid range, and
// a percent sign needs two hex digits, so %20 passes while %4 and %zz do not. The row with a NUL
// gives its length, 20 characters of address plus the NUL and the x, because a plain literal would
// end at the NUL and become an allowed address. The last row is 4116 characters long and fails on
// length alone.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AllowedAddressTest,
    ::testing::Values(
        AddressCase{"https://example.com", true}, AddressCase{"https://example.com/", true},
        AddressCase{"https://www.example.com/path/to?q=1&r=two#top", true},
        AddressCase{"https://example.com:8443/store", true}, AddressCase{"HTTPS://Example.COM/", true},
        AddressCase{"https://a-b.example.co.uk/%20x", true}, AddressCase{"https://localhost", true},
        AddressCase{"market://details?id=com.example.game", true},
        AddressCase{"market://search?q=blade%20city", true},
        // Other schemes.
        AddressCase{"", false}, AddressCase{"http://example.com", false},
        AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
        AddressCase{"data:text/html,hi", false}, AddressCase{"mailto:someone@example.com", false},
        AddressCase{"ftp://example.com", false}, AddressCase{"httpsx://example.com", false},
        AddressCase{"https:/example.com", false}, AddressCase{"https:example.com", false},
        AddressCase{"//example.com", false}, AddressCase{"example.com", false},
        AddressCase{"-https://example.com", false}, AddressCase{"market:details?id=x", false},
        // Missing or malformed host.
        AddressCase{"https://", false}, AddressCase{"https:///path", false},
        AddressCase{"https://?q=1", false}, AddressCase{"https://#top", false},
        AddressCase{"https://:443", false}, AddressCase{"https://.example.com", false},
        AddressCase{"https://example..com", false}, AddressCase{"https://example.com.", false},
        AddressCase{"https://-example.com", false}, AddressCase{"https://example-.com", false},
        AddressCase{"https://[::1]/", false}, AddressCase{"https://user@example.com", false},
        AddressCase{"https://good.com@evil.com/", false}, AddressCase{"https://example.com:", false},
        AddressCase{"https://example.com:0", false}, AddressCase{"https://example.com:65536", false},
        AddressCase{"https://example.com:80:80", false}, AddressCase{"https://example.com:http", false},
        AddressCase{"https://ex_ample.com", false}, AddressCase{"market://", false},
        AddressCase{"market://?id=com.example.game", false},
        // Characters no address should carry.
        AddressCase{" https://example.com", false}, AddressCase{"https://example.com ", false},
        AddressCase{"https://exa mple.com", false}, AddressCase{"https://example.com/a b", false},
        AddressCase{"https://example.com\n", false}, AddressCase{"https://example.com/\tx", false},
        AddressCase{"https://example.com/\x1b[2J", false}, AddressCase{"https://example.com/\x7f", false},
        AddressCase{std::string("https://example.com/\0x", 22), false},
        AddressCase{"https://ex\xC3\xA4mple.com", false}, AddressCase{"https://example.com/a\\b", false},
        AddressCase{"https://example.com/\"x\"", false}, AddressCase{"https://example.com/<script>", false},
        AddressCase{"https://example.com/`id`", false}, AddressCase{"https://example.com/%zz", false},
        AddressCase{"https://example.com/%4", false}, AddressCase{"https://example.com/%", false},
        AddressCase{"https://example.com/" + std::string(4096, 'a'), false}));

TEST_F(DeviceTest, RefusedAddressIsLoggedSanitizedAndNeverReachesTheBackend) {
    auto device = makeDevice();
    EXPECT_FALSE(device.openUrl("javascript:alert(1)\x1b[31m\n"));
    EXPECT_TRUE(recorder->opened.empty());
    // The escape byte and the newline appear as the visible text \x1B and \x0A, while the
    // printable [31m stays as it was.
    EXPECT_TRUE(bc::Log::contains("refused to open address 'javascript:alert(1)\\x1B[31m\\x0A'"));
    // Looks at every captured line, as a raw escape could recolour a terminal and a raw newline
    // could pass for a second log entry.
    for (const auto& line : bc::Log::lines()) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST_F(DeviceTest, AcceptedAddressReachesTheBackend) {
    auto device = makeDevice();
    EXPECT_TRUE(device.openUrl("market://details?id=com.example.game"));
    EXPECT_EQ(recorder->opened, (std::vector<std::string>{"market://details?id=com.example.game"}));
    EXPECT_FALSE(bc::Log::contains("refused"));
}

TEST_F(DeviceTest, PagesAreOpenedByTheirProjectName) {
    auto device = makeDevice();
    // The second address breaks the scheme rule on purpose. Setting the table does not reject it
    // for the caller; the refusal comes when it is opened.
    device.setAddresses({{"store", "market://details?id=com.example.game"}, {"bad", "http://example.com"}});
    EXPECT_TRUE(device.openAddress("store"));
    EXPECT_FALSE(device.openAddress("privacy"));
    EXPECT_TRUE(bc::Log::contains("no address named 'privacy'"));
    EXPECT_FALSE(device.openAddress("bad")) << "a project address still passes the scheme check";
    // Neither the unknown name nor the refused address has left an entry.
    EXPECT_EQ(recorder->opened, (std::vector<std::string>{"market://details?id=com.example.game"}));
}

TEST_F(DeviceTest, BackendFailureIsReportedAndLogged) {
    auto device = makeDevice();
    recorder->openSucceeds = false;
    EXPECT_FALSE(device.openUrl("https://example.com/news"));
    // One entry shows that the address passed the rules and that the false result came from the
    // backend.
    EXPECT_EQ(recorder->opened.size(), 1u);
    EXPECT_TRUE(bc::Log::contains("could not open address 'https://example.com/news'"));
}

TEST_F(DeviceTest, HeadlessBackendLogsOpenedAddresses) {
    // A device built without arguments brings its own backend, which logs the address and reports
    // success. The fixture's recorder stays null here and must not be used.
    bc::Device device;
    EXPECT_TRUE(device.openUrl("https://example.com/news"));
    EXPECT_TRUE(bc::Log::contains("open address: https://example.com/news"));
}

TEST_F(DeviceTest, StartsWithHeadlessDefaults) {
    bc::Device device;
    EXPECT_EQ(device.platformKind(), bc::Platform::Desktop);
    EXPECT_EQ(device.platform(), "Desktop");
    EXPECT_EQ(device.screenWidth(), 1280);
    EXPECT_EQ(device.screenHeight(), 720);
    EXPECT_FALSE(device.fullscreen());
    EXPECT_TRUE(device.cursorVisible());
    EXPECT_FALSE(device.quitRequested());
}

TEST_F(DeviceTest, ReportsTheAndroidPlatform) {
    auto device = makeDevice(bc::Platform::Android);
    EXPECT_EQ(device.platformKind(), bc::Platform::Android);
    EXPECT_EQ(device.platform(), "Android");
}

TEST_F(DeviceTest, QuitIsRequestedOnce) {
    auto device = makeDevice();
    device.quit();
    device.quit();
    EXPECT_TRUE(device.quitRequested());
    const auto lines = bc::Log::lines();
    // The flag stays set after the first call, and the second adds no line. Whole lines are
    // compared, so a longer line that contains these words would not count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "quit requested"), 1);
}

TEST_F(DeviceTest, ValidResolutionIsRecordedAndApplied) {
    auto device = makeDevice();
    device.setResolution(1920, 1080, true);
    EXPECT_EQ(device.screenWidth(), 1920);
    EXPECT_EQ(device.screenHeight(), 1080);
    EXPECT_TRUE(device.fullscreen());
    EXPECT_EQ(recorder->resolutions, (std::vector<RecordingBackend::Resolution>{{1920, 1080, true}}));
}

TEST_F(DeviceTest, BadResolutionsAreIgnoredAndLogged) {
    // Zero and negative sizes are refused on either side, and so is 16385. One bad side is enough,
    // even when the other is fine.
    const std::vector<std::pair<int, int>> bad{{0, 720}, {1280, 0}, {-1, 720},    {1280, -720},
                                               {0, 0},   {-5, -5},  {16385, 720}, {1280, 16385}};
    auto device = makeDevice();
    // Sets a known good state that differs from the 1280x720 default, so a refusal that fell back
    // to the defaults would be noticed.
    device.setResolution(800, 600, false);
    for (const auto& [w, h] : bad) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        // Each round starts with an empty capture, so its message must come from this size and not
        // from an earlier one.
        bc::Log::clearCaptured();
        // Asks for fullscreen while the device is windowed, so a call that changed the flag before
        // checking the size would fail below.
        device.setResolution(w, h, true);
        EXPECT_EQ(device.screenWidth(), 800);
        EXPECT_EQ(device.screenHeight(), 600);
        EXPECT_FALSE(device.fullscreen());
        EXPECT_TRUE(bc::Log::contains(fmt::format("ignored resolution {}x{}", w, h)));
    }
    // The one entry is the 800x600 call made before the loop.
    EXPECT_EQ(recorder->resolutions.size(), 1u);
}

TEST_F(DeviceTest, CursorVisibilityIsRecordedAndApplied) {
    auto device = makeDevice();
    device.setCursorVisible(false);
    EXPECT_FALSE(device.cursorVisible());
    device.setCursorVisible(true);
    EXPECT_TRUE(device.cursorVisible());
    // Both calls arrive, in the order they were made.
    EXPECT_EQ(recorder->cursor, (std::vector<bool>{false, true}));
}

TEST_F(DeviceTest, VibrateIsOnlyLoggedOnDesktop) {
    auto device = makeDevice();
    device.vibrate();
    // Holds while no desktop rumble is set. The rumble is shared by all devices, so a test that
    // sets one has to clear it again.
    EXPECT_EQ(recorder->vibrations, 0);
    EXPECT_TRUE(bc::Log::contains("vibrate"));
}

TEST_F(DeviceTest, OnDesktopTheRumbleServesVibrationWhileOneIsSet) {
    auto desktop = makeDevice();
    // Made second, so recorder now refers to the phone's backend and not the desktop's.
    auto phone = makeDevice(bc::Platform::Android);
    int rumbles = 0;
    bc::Device::setDesktopRumble([&rumbles] { ++rumbles; });
    desktop.vibrate();
    phone.vibrate();
    // The callback refers to a local counter, so it must be gone before this test returns. The
    // desktop call after it then leaves the count at 1.
    bc::Device::setDesktopRumble({});
    desktop.vibrate();
    EXPECT_EQ(rumbles, 1) << "once while set, on the desktop only";
    EXPECT_EQ(recorder->vibrations, 1) << "the phone's motor";
}

TEST_F(DeviceTest, VibrateReachesTheBackendOnAndroid) {
    auto device = makeDevice(bc::Platform::Android);
    device.vibrate();
    EXPECT_EQ(recorder->vibrations, 1);
}

TEST_F(DeviceTest, SwappedBackendTakesOverAndNullKeepsTheCurrentOne) {
    auto device = makeDevice();
    // Null leaves the current backend in place, so this pointer is still good for the check below.
    // After the second swap it dangles and is not touched again.
    auto* first = recorder;
    device.setBackend(nullptr);
    EXPECT_TRUE(device.openUrl("https://example.com/a"));
    EXPECT_EQ(first->opened.size(), 1u);

    auto second = std::make_unique<RecordingBackend>();
    auto* secondView = second.get();
    device.setBackend(std::move(second));  // destroys the first backend
    EXPECT_TRUE(device.openUrl("https://example.com/b"));
    // Only the later address is here; what the first backend received is not passed on.
    EXPECT_EQ(secondView->opened, (std::vector<std::string>{"https://example.com/b"}));
}

}  // namespace
