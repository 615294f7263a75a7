/*
 * Checks acdbInters and acutDistance on bare coordinates, with no drawing or session behind them.
 */
#include <gtest/gtest.h>

#include "shell/host.h"

namespace {

TEST(Inters, UnboundedLinesCrossBeyondTheirEnds) {
    const ads_point a1 = {0, 0, 0}, a2 = {1, 0, 0};
    const ads_point b1 = {5, 1, 0}, b2 = {5, 2, 0};
    ads_point crossing = {-1, -1, -1};
    // With 0 as the fifth argument both pairs are endless lines: y = 0 and x = 5 cross at (5,0),
    // past the first segment's end at x = 1 and below the second's start at y = 1.
    ASSERT_EQ(acdbInters(a1, a2, b1, b2, 0, crossing), RTNORM);
    EXPECT_DOUBLE_EQ(crossing[0], 5.0);
    EXPECT_NEAR(crossing[1], 0.0, 1e-12);
    // Bounded, the same segments do not meet.
    EXPECT_EQ(acdbInters(a1, a2, b1, b2, 1, crossing), RTNONE);
}

TEST(Inters, BoundedSegmentsMeetAtAnEndPoint) {
    const ads_point a1 = {0, 0, 0}, a2 = {10, 10, 0};
    const ads_point b1 = {10, 10, 0}, b2 = {20, 0, 0};
    ads_point crossing;
    ASSERT_EQ(acdbInters(a1, a2, b1, b2, 1, crossing), RTNORM);
    EXPECT_NEAR(crossing[0], 10.0, 1e-9);
    EXPECT_NEAR(crossing[1], 10.0, 1e-9);
}

TEST(Inters, ParallelAndDegenerateLinesHaveNoCrossing) {
    const ads_point a1 = {0, 0, 0}, a2 = {10, 0, 0};
    const ads_point b1 = {0, 5, 0}, b2 = {10, 5, 0};
    const ads_point c1 = {2, 0, 0}, c2 = {8, 0, 0};
    ads_point crossing;
    EXPECT_EQ(acdbInters(a1, a2, b1, b2, 0, crossing), RTNONE);
    EXPECT_EQ(acdbInters(a1, a2, c1, c2, 0, crossing), RTNONE);  // on one line
    EXPECT_EQ(acdbInters(a1, a1, b1, b2, 0, crossing), RTNONE);  // a point is no line
}

TEST(Distance, IsThreeDimensional) {
    const ads_point a = {1, 2, 3}, b = {4, 6, 15};
    // The differences are 3, 4 and 12, so the length is sqrt(9 + 16 + 144) = 13; without z it
    // would be 5.
    EXPECT_DOUBLE_EQ(acutDistance(a, b), 13.0);
}

}  // namespace
