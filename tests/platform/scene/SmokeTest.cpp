/*
 * Checks that a world builds and finds an object by name.
 */
#include <gtest/gtest.h>

#include "platform/scene/World.h"

TEST(Smoke, WorldBuilds) {
    bc::World w;
    auto& o = w.createObject("A");
    EXPECT_EQ(w.find("A"), &o);
}
