#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/survey_geometry.h"
#include "output/layers.h"
#include "output/text_output.h"
#include "tests/output/text_fixture.h"

namespace qrv::test {
namespace {

class TextOutput : public TextFixture {
protected:
    // The smaller turn from one angle (degrees) to another.
    static double turn_between(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

    // Group 50 of the newest entity as the host interface shows it (radians).
    double last_rotation_radians() {
        const auto id = drawing().last_entity();
        EXPECT_TRUE(id.has_value());
        ads_name name;
        session().entity_name(*id, name);
        resbuf* list = acdbEntGet(name);
        double rotation = -1;
        for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
            if (rb->restype == 50) rotation = rb->resval.rreal;
        }
        acutRelRb(list);
        return rotation;
    }
};

TEST_F(TextOutput, EntityRotationTurnsBearingsIntoRadians) {
    struct Case {
        double bearing_like;
        double radians;
    };
    const Case cases[] = {
        {90, 0.0},
        {0, 90.0 / 180 * SURVEY_PI},
        {180, 270.0 / 180 * SURVEY_PI},
        {270, SURVEY_PI},
        {45, 45.0 / 180 * SURVEY_PI},
    };
    const ads_point p = {1, 2, 0};
    for (const Case& c : cases) {
        ASSERT_EQ(make_text(JUSTIFY_MIDDLE, p, 1.3, 1.0, c.bearing_like, "Qrv", "T", 1), RTNORM);
        EXPECT_NEAR(last_rotation_radians(), c.radians, 1e-12) << "rotation " << c.bearing_like;
    }
}

TEST_F(TextOutput, EntityCarriesWhatItWasGiven) {
    set_standard_style(0.0, 0.7);
    const ads_point p = {10.5, -3.25, 4};
    ASSERT_EQ(make_text(JUSTIFY_MIDDLE, p, 2.6, 0.9, 90, "NEW_LABELS", "45%%d30'50\"", 1), RTNORM);
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    const TextEntity& t = all[0];
    EXPECT_EQ(t.text, "45%%d30'50\"");
    EXPECT_EQ(t.layer, "NEW_LABELS");
    EXPECT_EQ(t.style, "Standard");
    EXPECT_EQ(t.height, 2.6);
    EXPECT_EQ(t.width, 0.9);  // the given factor, not the style's
    EXPECT_EQ(t.justification, 4);
    EXPECT_EQ(t.vertical, 0);
    EXPECT_EQ(t.x, 10.5);
    EXPECT_EQ(t.y, -3.25);
    ASSERT_TRUE(t.has_align);
    EXPECT_EQ(t.align_x, 10.5);
    EXPECT_EQ(t.align_y, -3.25);
    // A missing layer is made by the entity creation.
    EXPECT_FALSE(layer_record("NEW_LABELS").empty());
}

// A current style that the drawing lacks is no current style: the host
// takes Standard, which every drawing has, and the text is not lost.
TEST_F(TextOutput, EntityUnderAMissingCurrentStyleTakesStandard) {
    drawing().set_header_var("$TEXTSTYLE", {dxf::Group{7, "NoSuchStyle"}});
    const ads_point p = {0, 0, 0};
    EXPECT_EQ(make_text(JUSTIFY_MIDDLE, p, 1.3, 1.0, 0, "Qrv", "kept", 1), RTNORM);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].style, "Standard");
    EXPECT_TRUE(alerts().empty());
}

TEST_F(TextOutput, OtherModesMakeNothingOrGoThroughTheCommand) {
    use_bearing_angles();
    const ads_point p = {5, 6, 0};
    EXPECT_EQ(make_text(JUSTIFY_MIDDLE, p, 1.3, 1.0, 0, "Qrv", "none", 2), RTNORM);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(make_text(7, p, 1.3, 1.0, 0, "Qrv", "none", 0), RTNORM);
    EXPECT_TRUE(texts().empty());

    ASSERT_EQ(make_text(JUSTIFY_MIDDLE, p, 1.3, 1.0, 90, "Qrv", "by command", 0), RTNORM);
    ASSERT_EQ(make_text(JUSTIFY_CENTER, p, 1.3, 1.0, 90, "Qrv", "centred", 0), RTNORM);
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "by command");
    EXPECT_EQ(all[0].justification, 4);
    EXPECT_EQ(all[0].layer, "Qrv");
    EXPECT_NEAR(all[0].rotation, 0.0, 1e-9);
    EXPECT_EQ(all[1].justification, 1);
}

TEST_F(TextOutput, RightJustifiedTextOnItsLayerThenTheOldLayerBack) {
    use_bearing_angles();
    ASSERT_EQ(set_sysvar_text(drawing(), "CLAYER", "0"), RTNORM);
    const ads_point p = {12.5, 7.25, 3};
    ASSERT_EQ(make_text_right(p, 1.3, -90, "table", "1"), RTNORM);
    EXPECT_EQ(sysvar_text(drawing(), "CLAYER"), "0");
    EXPECT_FALSE(layer_record("table").empty());
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    const TextEntity& t = all[0];
    EXPECT_EQ(t.text, "1");
    EXPECT_EQ(t.layer, "table");
    EXPECT_EQ(t.justification, 2);
    ASSERT_TRUE(t.has_align);
    EXPECT_EQ(t.align_x, 12.5);
    EXPECT_EQ(t.align_y, 7.25);
    EXPECT_EQ(t.height, 1.3);
    // -90 is answered as 270, which in a drawing of bearings reads westwards.
    EXPECT_NEAR(t.rotation, 180.0, 1e-9);
}

TEST_F(TextOutput, RightJustifiedTextReadsEastwardsInABearingDrawing) {
    use_bearing_angles();
    const ads_point p = {0, 0, 0};
    ASSERT_EQ(make_text_right(p, 1.3, 90, "table", "x"), RTNORM);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NEAR(texts()[0].rotation, 0.0, 1e-9);
}

// The rotation reaches the command unchanged and is read in the drawing's
// own angles: in a drawing with the default angles (zero east,
// anticlockwise) a table rotation of 90 reads northwards.
TEST_F(TextOutput, RightJustifiedRotationIsReadInTheDrawingsAngles) {
    const ads_point p = {0, 0, 0};
    ASSERT_EQ(make_text_right(p, 1.3, 90, "table", "x"), RTNORM);
    ASSERT_EQ(make_text_right(p, 1.3, -90, "table", "y"), RTNORM);
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NEAR(all[0].rotation, 90.0, 1e-9);
    EXPECT_NEAR(all[1].rotation, 270.0, 1e-9);
}

// With a fixed-height style the command asks no height; the text must not
// be lost to a shifted answer.
TEST_F(TextOutput, RightJustifiedTextSurvivesAFixedHeightStyle) {
    use_bearing_angles();
    set_standard_style(2.5, 1.0);
    const ads_point p = {1, 1, 0};
    ASSERT_EQ(make_text_right(p, 1.3, 90, "table", "12.345"), RTNORM);
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "12.345");
    EXPECT_EQ(all[0].height, 2.5);
    EXPECT_NEAR(all[0].rotation, 0.0, 1e-9);
}

TEST_F(TextOutput, StyleWidthAndTheFixedHeightAlert) {
    EXPECT_EQ(text_style_width(), 1.0);
    EXPECT_TRUE(alerts().empty());

    set_standard_style(0.0, 0.8);
    EXPECT_EQ(text_style_width(), 0.8);
    EXPECT_TRUE(alerts().empty());

    set_standard_style(2.5, 0.8);
    EXPECT_EQ(text_style_width(), 0.8);
    EXPECT_EQ(text_style_width(), 0.8);
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_EQ(alerts()[0], "Current Text style Standard fixed height:2.500\ncommand: style =>set height 0.000");
    EXPECT_EQ(alerts()[1], alerts()[0]);
}

TEST_F(TextOutput, StyleWidthFallsBackWhenTheStyleIsMissing) {
    // A header naming a style the table does not hold.
    drawing().set_header_var("$TEXTSTYLE", {dxf::Group{7, "NoSuchStyle"}});
    EXPECT_EQ(text_style_width(), 1.0);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(TextOutput, StringVariablesAndAlerts) {
    char value[32] = "untouched";
    EXPECT_EQ(get_string_var("NOSUCHVAR", value, sizeof value), 0);
    EXPECT_STREQ(value, "untouched");
    EXPECT_EQ(get_string_var("TEXTSTYLE", value, sizeof value), 1);
    EXPECT_STREQ(value, "Standard");
    char small[4];
    EXPECT_EQ(get_string_var("DWGNAME", small, sizeof small), 1);
    EXPECT_STREQ(small, "Dra");

    alert_two_lines("first", "second");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0], "first\nsecond");
}

TEST_F(TextOutput, SetCurrentLayer) {
    ASSERT_EQ(set_sysvar_text(drawing(), "CLAYER", "0"), RTNORM);
    make_layer("OTHER");
    EXPECT_EQ(set_current_layer("OTHER"), 1);
    EXPECT_EQ(sysvar_text(drawing(), "CLAYER"), "OTHER");
}

}  // namespace
}  // namespace qrv::test
