#include "backends/web/primary_finger.h"

#include <gtest/gtest.h>

namespace {

TEST(PrimaryFingerTest, TheFirstFingerIsThePointerAndASecondIsIgnoredUntilTheFirstLifts) {
    web::PrimaryFinger finger;
    EXPECT_TRUE(finger.Down(7));
    EXPECT_TRUE(finger.IsPointer(7));
    // A second finger while the first is down: no press, no moves, no release.
    EXPECT_FALSE(finger.Down(8));
    EXPECT_FALSE(finger.IsPointer(8));
    EXPECT_FALSE(finger.Up(8));
    EXPECT_TRUE(finger.IsPointer(7));
    EXPECT_TRUE(finger.Up(7));
    EXPECT_FALSE(finger.IsPointer(7));
    // Lifting again, or a move of a lifted finger, is nothing.
    EXPECT_FALSE(finger.Up(7));
    // The next finger down is the pointer.
    EXPECT_TRUE(finger.Down(8));
    EXPECT_TRUE(finger.IsPointer(8));
}

// A finger that landed while another was the pointer does not take over when that one
// lifts: a press it did not begin would tap wherever it happens to be.
TEST(PrimaryFingerTest, AFingerStillDownWhenThePointerLiftsStaysIgnored) {
    web::PrimaryFinger finger;
    ASSERT_TRUE(finger.Down(1));
    ASSERT_FALSE(finger.Down(2));
    ASSERT_TRUE(finger.Up(1));
    EXPECT_FALSE(finger.IsPointer(2));
    EXPECT_FALSE(finger.Up(2));
    EXPECT_TRUE(finger.Down(3));
}

}  // namespace
