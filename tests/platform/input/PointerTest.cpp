/*
 * Checks pointers, meaning the mouse and touches, and the screen size they are measured on. Each
 * test times events by frame, steps the rig and reads the pointer list, which keeps a pointer from
 * its down frame through its up frame. Claiming a pointer for the UI is different: it is a direct
 * call made after the step and holds for that frame alone.
 */
#include <string>

#include <gtest/gtest.h>

#include "InputRig.h"

using namespace bc;
using bc::test::InputRig;

namespace {

TEST(InputPointers, APointerGoesDownMovesAndGoesUp) {
    InputRig r;
    const int id = 7;
    // Two moves share frame 2 and must merge into one delta. From (100, 50) to (130, 60) gives
    // (30, 10), counted from the previous frame and not from the first move at (110, 55).
    r.script.pointerDown(id, {100, 50}, 1)
        .pointerMove(id, {110, 55}, 2)
        .pointerMove(id, {130, 60}, 2)
        .pointerUp(id, {131, 61}, 3);
    // In the up frame the pointer is still listed, with held already false, so a release can be
    // read together with its last position.
    struct Expect {
        glm::vec2 position, delta;
        bool down, held, up;
    } const frames[] = {
        {{100, 50}, {0, 0}, true, true, false},
        {{130, 60}, {30, 10}, false, true, false},
        {{131, 61}, {1, 1}, false, false, true},
    };
    for (int f = 0; f < 3; ++f) {
        r.step();
        const std::string at = "frame " + std::to_string(f + 1);
        ASSERT_EQ(r.input.pointerCount(), 1) << at;
        const Pointer& p = r.input.pointer(0);
        EXPECT_EQ(p.id, id);
        EXPECT_EQ(p.position, frames[f].position) << at;
        EXPECT_EQ(p.delta, frames[f].delta) << at;
        // Where the press began stays fixed while the pointer moves, so a drag distance can be
        // taken from it at any time.
        EXPECT_EQ(p.pressPosition, glm::vec2(100, 50)) << at;
        EXPECT_EQ(p.down, frames[f].down) << at;
        EXPECT_EQ(p.held, frames[f].held) << at;
        EXPECT_EQ(p.up, frames[f].up) << at;
        EXPECT_EQ(r.input.pointerDown(), frames[f].down) << at;
        EXPECT_EQ(r.input.pointerHeld(), frames[f].held) << at;
        EXPECT_EQ(r.input.pointerUp(), frames[f].up) << at;
        EXPECT_EQ(r.input.pointerPosition(), frames[f].position) << at;
        // Compares addresses: looking up by id and by index has to reach the same entry.
        EXPECT_EQ(r.input.findPointer(id), &p);
    }
    r.step();
    EXPECT_EQ(r.input.pointerCount(), 0) << "gone the frame after it went up";
    EXPECT_EQ(r.input.findPointer(id), nullptr);
}

TEST(InputPointers, TouchesKeepTheirOwnStateInTheOrderTheyWentDown) {
    InputRig r;
    // Id 4 goes down before id 2, so index 0 belongs to the larger id. The list follows arrival,
    // not id.
    r.script.pointerDown(4, {10, 10}, 1).pointerDown(2, {20, 20}, 2).pointerUp(4, {12, 12}, 3);
    r.script.pointerMove(9, {1, 1}, 3).pointerUp(9, {1, 1}, 3);  // never went down: ignored
    r.step(2);
    ASSERT_EQ(r.input.pointerCount(), 2);
    EXPECT_EQ(r.input.pointer(0).id, 4);
    EXPECT_EQ(r.input.pointer(1).id, 2);
    EXPECT_FALSE(r.input.pointer(0).down);
    EXPECT_TRUE(r.input.pointer(1).down);
    r.step();
    EXPECT_TRUE(r.input.findPointer(4)->up);
    EXPECT_TRUE(r.input.findPointer(2)->held);
    EXPECT_EQ(r.input.findPointer(9), nullptr);
    r.step();
    // Id 4 has left the list and id 2 has moved from index 1 to 0. An index is therefore no
    // lasting name for a touch; the id is.
    ASSERT_EQ(r.input.pointerCount(), 1);
    EXPECT_EQ(r.input.pointer(0).id, 2);
}

TEST(InputPointers, MorePointersThanTheDeviceCanHaveAreIgnored) {
    InputRig r;
    // The <= queues one pointer more than the limit, all in frame 1. The surplus one has id 100 +
    // kMaxPointers and is the one dropped, while earlier pointers keep their places.
    for (int i = 0; i <= Input::kMaxPointers; ++i)
        r.script.pointerDown(100 + i, {float(i), 0.f}, 1);
    r.step();
    EXPECT_EQ(r.input.pointerCount(), Input::kMaxPointers);
    EXPECT_EQ(r.input.findPointer(100 + Input::kMaxPointers), nullptr);
}

TEST(InputPointers, TheMouseMovesWithoutAButton) {
    InputRig r;
    r.script.pointerMove(Input::kMousePointer, {300, 200}, 1);
    r.step();
    // The mouse position is known without a press, though the pointer list stays empty, so
    // hovering cannot be found by walking the list.
    EXPECT_EQ(r.input.pointerPosition(), glm::vec2(300, 200));
    EXPECT_EQ(r.input.pointerCount(), 0);
    EXPECT_FALSE(r.input.pointerHeld());
}

TEST(InputPointers, TheUiTakesAPointerForOneFrame) {
    // Pointers 1 and 2 go down in the same frame; first and second say whether each of them counts
    // as taken afterwards.
    struct Case {
        const char* name;
        int consumed;  // -1: every pointer that went down this frame
        bool first, second;
    } const cases[] = {
        {"the first", 1, true, false},
        {"the second", 2, false, true},
        {"all that went down", -1, true, true},
        {"an unknown one", 5, false, false},
    };
    for (const Case& c : cases) {
        InputRig r;
        r.script.pointerDown(1, {0, 0}, 1).pointerDown(2, {5, 5}, 1);
        r.step();
        EXPECT_FALSE(r.input.pointerTakenByUi());
        // Without an id the call claims every pointer that went down this frame; with an id it
        // claims that one, and an id not in the list, such as 5, changes nothing.
        c.consumed < 0 ? r.input.consumePointer() : r.input.consumePointer(c.consumed);
        EXPECT_EQ(r.input.pointerTakenByUi(1), c.first) << c.name;
        EXPECT_EQ(r.input.pointerTakenByUi(2), c.second) << c.name;
        EXPECT_EQ(r.input.pointerTakenByUi(), c.first || c.second) << c.name;
        r.step();
        EXPECT_FALSE(r.input.pointerTakenByUi()) << c.name << ": for that frame only";
        // Both pointers are still held in frame 2 but no longer new, so a claim without an id
        // finds nothing to take.
        r.input.consumePointer();
        EXPECT_FALSE(r.input.pointerTakenByUi()) << c.name << ": only pointers that went down this frame";
    }
}

TEST(InputPointers, ScreenSizeDefaultsAndRefusesNonsense) {
    InputRig r;
    EXPECT_EQ(r.input.screenWidth(), Input::kDefaultScreenWidth);
    EXPECT_EQ(r.input.screenHeight(), Input::kDefaultScreenHeight);
    // A refused size leaves both dimensions alone, so 800 x -1 must not store the 800. The limit
    // itself is accepted.
    struct Case {
        int w, h;
        bool taken;
    } const cases[] = {{1920, 1080, true}, {0, 720, false},     {800, -1, false},
                       {1, 1, true},       {20000, 100, false}, {Input::kMaxScreenDimension, 600, true}};
    for (const Case& c : cases) {
        // Read before the call because the cases share one rig: a refused size must leave whatever
        // the previous case set.
        const int w = r.input.screenWidth(), h = r.input.screenHeight();
        r.input.setScreenSize(c.w, c.h);
        EXPECT_EQ(r.input.screenWidth(), c.taken ? c.w : w) << c.w << "x" << c.h;
        EXPECT_EQ(r.input.screenHeight(), c.taken ? c.h : h) << c.w << "x" << c.h;
    }
    // Both resizes fall in the same frame. The later one is refused, so the earlier 640 x 480
    // stands and is not reset.
    r.script.resizeScreen(640, 480, r.next()).resizeScreen(0, 0, r.next());
    r.step();
    EXPECT_EQ(r.input.screenWidth(), 640);
    EXPECT_EQ(r.input.screenHeight(), 480);
}

}  // namespace
