/*
 * Checks the plane geometry under the labels: the bearing and length between two points, the point
 * reached along a bearing, and an offset point beside a corner. Bearings are degrees clockwise
 * from north, with x to the east and y to the north, and heights do not count. Many results are
 * compared exactly, so they fix the order of the arithmetic and its shortened pi as well as the
 * formulas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/survey_geometry.h"

namespace {

struct BearingCase {
    double dx, dy;
    double bearing;
};

// Exact doubles: the north-east quadrant is reached through +360 -360, and
// the ten-decimal pi moves the diagonals in the ninth decimal.
TEST(SegBearing, AxesAndDiagonalsFromTheOrigin) {
    // With full pi, (3, 4) would give 36.8698976458; the short one gives 36.8698976469.
    const BearingCase cases[] = {
        {0, 5, 0.0},
        {5, 0, 90.0},
        {0, -5, 180.0},
        {-5, 0, 270.0},
        {1, 1, 45.000000001286196},
        {1, -1, 134.9999999987138},
        {-1, -1, 225.0000000012862},
        {-1, 1, 314.9999999987138},
        {3, 4, 36.86989764689781},
        // The +360 -360 round trip costs a tiny bearing its low bits.
        {1e-9, 1, 5.7295778788102325e-08},
    };
    const ads_point origin = {0, 0, 0};
    for (const BearingCase& c : cases) {
        const ads_point to = {c.dx, c.dy, 0};
        EXPECT_EQ(seg_bearing(origin, to), c.bearing) << "to (" << c.dx << ", " << c.dy << ")";
    }
}

TEST(SegBearing, StaysBelow360AndIgnoresZ) {
    const ads_point from = {10, 10, 0};
    // A bearing just below 360 must not be rounded up to 360 itself.
    const ads_point just_west_of_north = {10 - 1e-12, 20, 7};
    const double b = seg_bearing(from, just_west_of_north);
    EXPECT_GE(b, 0.0);
    EXPECT_LT(b, 360.0);
    const ads_point same_in_plan = {10, 10, 99};
    EXPECT_EQ(seg_bearing(from, same_in_plan), 0.0);
}

TEST(SegLength, IsThePlanDistance) {
    const ads_point a = {0, 0, 0};
    // A 3-4-5 triangle: the height of 100 adds nothing, and points one above the other are 0
    // apart.
    const ads_point b = {3, 4, 100};
    EXPECT_EQ(seg_length(a, b), 5.0);
    const ads_point c = {0, 0, -50};
    EXPECT_EQ(seg_length(a, c), 0.0);
}

TEST(PolarPoint, CarriesTheShortPiAndFlattens) {
    const ads_point from = {0, 0, 5};
    ads_point out;
    polar_point(90, 10, from, out);
    EXPECT_EQ(out[0], 10.0);
    // The short pi lacks about 9e-11, half of which is left at 90 degrees; times the distance 10
    // this gives the small y.
    EXPECT_EQ(out[1], 4.489659216976159e-10);
    EXPECT_EQ(out[2], 0.0);
}

TEST(PolarPoint, MayWriteOverItsOwnStart) {
    ads_point p = {100, 200, 3};
    // Start and result are the same array, so the start must not be spoiled before it has been
    // used.
    polar_point(180, 50, p, p);
    EXPECT_NEAR(p[0], 100.0, 1e-8);
    EXPECT_EQ(p[1], 150.0);
    EXPECT_EQ(p[2], 0.0);
}

TEST(PolarCoord, TakesBearingsOutsideTheCircle) {
    // The first argument picks the coordinate, 1 for x and 2 for y; the second is its starting
    // value. -90 acts as 270 and 450 as 90.
    EXPECT_EQ(polar_coord(1, 0, -90, 10), -10.0);
    EXPECT_NEAR(polar_coord(2, 0, 450, 10), 0.0, 1e-8);
    EXPECT_NEAR(polar_coord(1, 5, 450, 10), 15.0, 1e-12);
    // Steps east and south by exactly the distance: the table relies on it.
    EXPECT_EQ(polar_coord(1, 100, 90, 19.5), 119.5);
    EXPECT_EQ(polar_coord(2, 200, 180, 2.6), 197.4);
}

TEST(CopyAndSwapPoints, CopyFlattensOnlyWhenAsked) {
    const ads_point src = {1, 2, 3};
    ads_point kept;
    ads_point flat;
    // The last argument sets z to 0 when it is 1; a swap keeps z.
    copy_point(src, kept, 0);
    copy_point(src, flat, 1);
    EXPECT_EQ(kept[2], 3.0);
    EXPECT_EQ(flat[0], 1.0);
    EXPECT_EQ(flat[1], 2.0);
    EXPECT_EQ(flat[2], 0.0);

    ads_point a = {1, 2, 3};
    ads_point b = {4, 5, 6};
    swap_points(a, b);
    EXPECT_EQ(a[0], 4.0);
    EXPECT_EQ(a[2], 6.0);
    EXPECT_EQ(b[1], 2.0);
    EXPECT_EQ(b[2], 3.0);
}

TEST(TurnOffsetPoint, LiesInsideTheTurnOrToTheRight) {
    struct Case {
        ads_point c;
        double x, y;
    };
    // The point lies square to the line from a to b, 5 away from b, and not on the bisector of the
    // corner. The position of c only picks the side, and without a turn the right side is taken.
    const Case cases[] = {
        {{1, 0, 0}, 5, 0},   // turning right
        {{-1, 0, 0}, -5, 0}, // turning left
        {{0, 1, 0}, 5, 0},   // straight on: the right-hand side
        {{0, 0, 0}, 5, 0},   // c on b
    };
    const ads_point a = {0, -1, 0};
    const ads_point b = {0, 0, 0};
    for (const Case& c : cases) {
        ads_point out;
        EXPECT_EQ(turn_offset_point(a, b, c.c, 5, out), 1);
        EXPECT_NEAR(out[0], c.x, 1e-8) << "c = (" << c.c[0] << ", " << c.c[1] << ")";
        EXPECT_NEAR(out[1], c.y, 1e-8);
        EXPECT_EQ(out[2], 0.0);
    }
}

}  // namespace
