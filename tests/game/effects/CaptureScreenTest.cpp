/*
 * Presses the screenshot key and checks the file names, the saved number and the queue of capture
 * requests. CaptureScreen takes its number from the saved prefs when it starts, names a file by
 * it, asks the ScreenCapture service for the picture and stores the next number. The key tests
 * never take the queued requests, so these stay in pending() in the order they were made. The last
 * test calls ScreenCapture directly to show which names and scales it refuses.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/core/SavedKeys.h"
#include "game/effects/CaptureScreen.h"
#include "platform/device/Log.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/Input.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

class ScreenshotKey : public ::testing::Test {
  protected:
    // Kept out of the constructor so that a test can first store a number or block the folder; the
    // component picks up the number during this call.
    void start(const std::filesystem::path& folder) {
        capture = std::make_unique<ScreenCapture>(folder);
        game.world->setService(capture.get());
        key = &game.world->createObject("Screenshots").addComponent<CaptureScreen>();
        game.frames(1);
    }
    // Down and up get a frame each, so a second call is a fresh press and not a key still held.
    void pressK() {
        game.services->input().post(InputEvent::keyDown(KeyCode::K));
        game.frames(1);
        game.services->input().post(InputEvent::keyUp(KeyCode::K));
        game.frames(1);
    }
    // -1 stands for a number never stored, which counting up from 1 cannot give.
    int saved() const { return game.prefs->getInt(SavedKeys::kScreenshot, -1); }

    GameWorld game;
    std::unique_ptr<ScreenCapture> capture;
    CaptureScreen* key = nullptr;
};

TEST_F(ScreenshotKey, TheFirstPressWithNoSavedKeyWritesFileOneAtThreeTimesTheScreenAndStoresTwo) {
    const std::filesystem::path folder = game.dataDir / "screenshots";
    start(folder);
    EXPECT_EQ(key->num, 1);
    pressK();
    ASSERT_EQ(capture->pending().size(), 1u);
    EXPECT_EQ(capture->pending()[0].file, folder / "Screenshot1.png");
    EXPECT_EQ(capture->pending()[0].scale, 3);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(saved(), 2);
    EXPECT_EQ(key->num, 2);
    pressK();
    ASSERT_EQ(capture->pending().size(), 2u);
    EXPECT_EQ(capture->pending()[1].file, folder / "Screenshot2.png");
    EXPECT_EQ(saved(), 3);
}

TEST_F(ScreenshotKey, NumberingCarriesOnFromTheSavedKey) {
    game.prefs->setInt(SavedKeys::kScreenshot, 7);
    start(game.dataDir / "screenshots");
    EXPECT_EQ(key->num, 7);
    pressK();
    ASSERT_EQ(capture->pending().size(), 1u);
    EXPECT_EQ(capture->pending()[0].file.filename(), "Screenshot7.png");
    EXPECT_EQ(saved(), 8);
}

// Adding one to the largest int would overflow, so the number stays put and both presses ask for
// the same file name.
TEST_F(ScreenshotKey, ANumberAtTheTopOfTheRangeStaysThere) {
    game.prefs->setInt(SavedKeys::kScreenshot, std::numeric_limits<int>::max());
    start(game.dataDir / "screenshots");
    pressK();
    pressK();
    ASSERT_EQ(capture->pending().size(), 2u);
    EXPECT_EQ(capture->pending()[1].file.filename(),
              CaptureScreen::fileName(std::numeric_limits<int>::max()));
    EXPECT_EQ(saved(), std::numeric_limits<int>::max());
}

TEST_F(ScreenshotKey, AFolderThatCannotBeMadeLogsOneErrorAndTheGameGoesOn) {
    // A plain file cannot hold a subfolder, so making the folder below it fails. The temporary
    // stream closes at the end of the statement, so the file is there before the key is pressed.
    std::ofstream(game.dataDir / "blocker") << "a file where the folder's parent should be";
    start(game.dataDir / "blocker" / "screenshots");
    Log::clearCaptured();
    pressK();
    int errors = 0;
    for (const std::string& line : Log::lines())
        if (line.find("Screenshot1.png") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(capture->pending().empty());
    EXPECT_EQ(saved(), 2) << "the number is used up all the same";
    game.frames(3);
    EXPECT_TRUE(key->isActiveAndEnabled());
}

TEST(ScreenCaptureNames, OnlyPlainFileNamesAndSaneScalesAreQueued) {
    // The process id keeps test runs going at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bc-capture-" + std::to_string(::getpid()));
    ScreenCapture capture(folder);
    for (const char* name : {"../Screenshot1.png", "a/b.png", "C:x.png", "..", ""})
        EXPECT_FALSE(capture.capture(name, 3)) << name;
    EXPECT_FALSE(capture.capture("Screenshot1.png", 0));
    EXPECT_FALSE(capture.capture("Screenshot1.png", ScreenCapture::kMaxScale + 1));
    EXPECT_TRUE(capture.pending().empty());
    EXPECT_TRUE(capture.capture("Screenshot1.png", 3));
    // Taking hands the queue over and leaves it empty, so a request is not served twice.
    const auto taken = capture.take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].file, folder / "Screenshot1.png");
    EXPECT_TRUE(capture.pending().empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bc::test
