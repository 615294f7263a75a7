/*
 * Checks the arithmetic behind a picture without any drawing: colour numbers turned into CSS
 * colours, bulges into arcs, arcs into extents, and extents into a view. The colour and bulge
 * tests run through tables of worked cases, while the others build an Extents by hand and pass it
 * on or read its corners. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/colour.h"
#include "render/geometry.h"
#include "render/view.h"

namespace qrv::render {
namespace {

// The last three rows are numbers outside 1 to 255, which give the same black as the foreground
// colour 7.
TEST(AciColour, MatchesThePaletteWithTheForegroundDark) {
    const struct {
        int index;
        const char* css;
    } cases[] = {
        {1, "#ff0000"},   {2, "#ffff00"},   {3, "#00ff00"},   {4, "#00ffff"},   {5, "#0000ff"},
        {6, "#ff00ff"},   {7, "#000000"},   {8, "#808080"},   {9, "#c0c0c0"},   {10, "#ff0000"},
        {11, "#ff7f7f"},  {12, "#a50000"},  {14, "#7f0000"},  {19, "#261313"},  {20, "#ff3f00"},
        {21, "#ff9f7f"},  {30, "#ff7f00"},  {40, "#ffbf00"},  {50, "#ffff00"},  {90, "#00ff00"},
        {130, "#00ffff"}, {150, "#007fff"}, {170, "#0000ff"}, {210, "#ff00ff"}, {240, "#ff003f"},
        {250, "#333333"}, {255, "#ffffff"}, {0, "#000000"},   {256, "#000000"}, {-3, "#000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(css_colour(aci_colour(c.index)), c.css) << c.index;
}

// A bulge is the tangent of a quarter of the sweep, negative for clockwise: 1 is tan 45, a sweep
// of 180 degrees, and 0.4142 is tan 22.5, a sweep of 90.
TEST(BulgeArc, FindsCentreRadiusAndSweep) {
    const struct {
        Point2 from, to;
        double bulge;
        Point2 centre;
        double radius, start, sweep;
    } cases[] = {
        // half circles: counter-clockwise passes below a chord running east
        {{0, 0}, {2, 0}, 1.0, {1, 0}, 1.0, 180.0, 180.0},
        {{0, 0}, {2, 0}, -1.0, {1, 0}, 1.0, 180.0, -180.0},
        // a quarter circle round (0,0) from (1,0) to (0,1)
        {{1, 0}, {0, 1}, 0.41421356237309503, {0, 0}, 1.0, 0.0, 90.0},
        // three quarters, the long way round
        {{1, 0}, {0, -1}, 2.414213562373095, {0, 0}, 1.0, 0.0, 270.0},
    };
    for (const auto& c : cases) {
        const BulgeArc arc = bulge_arc(c.from, c.to, c.bulge);
        EXPECT_NEAR(arc.centre.x, c.centre.x, 1e-12) << c.bulge;
        EXPECT_NEAR(arc.centre.y, c.centre.y, 1e-12) << c.bulge;
        EXPECT_NEAR(arc.radius, c.radius, 1e-12) << c.bulge;
        // Compared modulo a full turn, so a start of -180 passes for 180. The sweep is compared as
        // it is, because its sign and size carry the direction and the long way round.
        EXPECT_NEAR(std::remainder(arc.start - c.start, 360.0), 0.0, 1e-9) << c.bulge;
        EXPECT_NEAR(arc.sweep, c.sweep, 1e-9) << c.bulge;
    }
}

TEST(Extents, TakeInTheCompassPointsAnArcPasses) {
    // Both ends lie at y = 2 sin 45 = 1.414, so the maximum of 2 comes from the top at 90 degrees.
    Extents quarter;  // from 45 to 135 degrees: over the top of the circle
    quarter.add_arc({0, 0}, 2.0, 45.0, 90.0);
    EXPECT_NEAR(quarter.max().y, 2.0, 1e-12);
    EXPECT_NEAR(quarter.min().y, std::sqrt(2.0), 1e-12);

    Extents clockwise;  // from 10 down to -10 degrees: through east
    clockwise.add_arc({0, 0}, 1.0, 10.0, -20.0);
    EXPECT_NEAR(clockwise.max().x, 1.0, 1e-12);

    Extents wrapping;  // from 300 through 0 to 60
    // The end is at 420 degrees, so east is passed at 360 and not at 0.
    wrapping.add_arc({0, 0}, 1.0, 300.0, 120.0);
    EXPECT_NEAR(wrapping.max().x, 1.0, 1e-12);
    EXPECT_NEAR(wrapping.min().x, 0.5, 1e-12);
}

TEST(FitView, FramesTheExtentsWithAMargin) {
    Extents extents;
    extents.add({10, 20});
    extents.add({110, 70});
    // The extents are 100 by 50 and the margin is 5 on each side, a twentieth of the longer side,
    // which makes 110 by 60.
    const View view = fit_view(extents);
    EXPECT_DOUBLE_EQ(view.origin.x, 0.0);
    EXPECT_DOUBLE_EQ(view.x, 10.0 - 5.0);
    EXPECT_DOUBLE_EQ(view.y, -70.0 - 5.0);  // y is negated for the picture
    EXPECT_DOUBLE_EQ(view.width, 110.0);
    EXPECT_DOUBLE_EQ(view.height, 60.0);
    EXPECT_DOUBLE_EQ(view.pixel_width, 1200.0);
    EXPECT_NEAR(view.pixel * view.pixel_width, view.width, 1e-9);
}

TEST(FitView, ShiftsFarCoordinatesAndSurvivesDegenerateExtents) {
    Extents far;
    far.add({512345.75, 6123456.25});
    far.add({512445.75, 6123556.25});
    const View shifted = fit_view(far);
    // The origin is the whole part of the lower corner, leaving 0.75 for x. The top is 6123556.25
    // - 6123456 = 100.25, negated before the margin is taken off.
    EXPECT_DOUBLE_EQ(shifted.origin.x, 512345.0);
    EXPECT_DOUBLE_EQ(shifted.origin.y, 6123456.0);
    EXPECT_DOUBLE_EQ(shifted.x, 0.75 - 5.0);
    EXPECT_DOUBLE_EQ(shifted.y, -100.25 - 5.0);

    // A single point has no size, yet the view must keep a width and height above zero.
    Extents point;
    point.add({3, 4});
    const View dot = fit_view(point);
    EXPECT_GT(dot.width, 0.0);
    EXPECT_GT(dot.height, 0.0);

    const View empty = fit_view(Extents{});
    EXPECT_GT(empty.width, 0.0);
    EXPECT_GT(empty.pixel_height, 0.0);
}

}  // namespace
}  // namespace qrv::render
