/*
 * Checks how CommandLine::parse handles the phone profile's options: accepted screens must end up
 * as the window size, and refused ones must give a non-zero exit code and a telling message. Both
 * tests run a table of argument lists through the parse helper.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace bc;

namespace {

struct Parsed {
    std::optional<int> exit;
    AppOptions options;
    std::string err;
};

// Takes the list by value, so putting the program name in front changes only this copy. Options
// start at their defaults on each call, and what goes to `out` is dropped.
Parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "bladecity");
    Parsed p;
    std::ostringstream out, err;
    p.exit = CommandLine::parse(static_cast<int>(args.size()), args.data(), p.options, out, err);
    p.err = err.str();
    return p;
}

// The phone's four screens are taken as the window's size; --phone alone is 1280 x 720.
TEST(CommandLine, ThePhoneProfileTakesItsScreen) {
    struct Case {
        std::vector<const char*> args;
        int width, height;
    };
    const Case cases[] = {
        {{"--phone"}, 1280, 720},
        {{"--phone", "--screen", "1024x576"}, 1024, 576},
        {{"--phone", "--screen", "1280x720"}, 1280, 720},
        {{"--phone", "--screen", "2400x1080"}, 2400, 1080},
        {{"--phone", "--screen", "1600x720"}, 1600, 720},
        {{"--phone", "--screen", "800x480"}, 800, 480},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        // An empty exit means parsing did not ask the program to stop.
        EXPECT_FALSE(p.exit) << p.err;
        EXPECT_TRUE(p.options.phone);
        EXPECT_EQ(p.options.windowWidth, c.width) << p.err;
        EXPECT_EQ(p.options.windowHeight, c.height) << p.err;
    }
    EXPECT_FALSE(parse({"--level", "1"}).options.phone);
}

// A screen below 800 x 480 is refused naming the smallest one; so is a screen without the profile, a
// size that is no size, and a window size beside the phone's.
TEST(CommandLine, ScreensThePhoneProfileCannotUseAreRefused) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    // The limits are tried one pixel short on one side at a time: 1024x479 fails on height alone,
    // 799x600 on width alone.
    const Case cases[] = {
        {{"--phone", "--screen", "640x360"}, "--screen: 640x360 is too small: the smallest supported screen is 800x480"},
        {{"--phone", "--screen", "1024x479"}, "the smallest supported screen is 800x480"},
        {{"--phone", "--screen", "799x600"}, "the smallest supported screen is 800x480"},
        {{"--phone", "--screen", "big"}, "--screen: expected WIDTHxHEIGHT, got \"big\""},
        {{"--phone", "--screen", "1280x720x3"}, "expected WIDTHxHEIGHT"},
        {{"--phone", "--screen", "99999x720"}, "is not a usable size"},
        {{"--screen", "1280x720"}, "--screen requires --phone"},
        {{"--phone", "--windowed", "1280x720"}, "excludes"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        // ASSERT rather than EXPECT, because the next line dereferences the optional and must not
        // run when it is empty.
        ASSERT_TRUE(p.exit) << c.says;
        EXPECT_NE(*p.exit, 0) << c.says;
        // A substring search, so a row may give just a fragment such as "excludes".
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
    }
}

}  // namespace
