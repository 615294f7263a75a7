/*
 * Runs the host's TEXT and LAYER commands the way a module does, as one acedCommand call that
 * lists type and value pairs and ends with 0. The values stand for the answers a user would type,
 * so their number and order must match what the command asks in the present state of the drawing.
 * Results are then read back from the drawing as text entities and layer records. The angle
 * settings, current layer and Standard style are set beforehand, because TEXT reads them when it
 * runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/host.h"
#include "tests/output/text_fixture.h"

namespace qrv::test {
namespace {

using HostCommands = TextFixture;

// The option word is also passed as the text itself, so a slipped answer shows up in the content.
// With the bearing angles in force, a typed 90 becomes a stored rotation of 0. The word "none"
// before the point is a snap override and uses up no answer of the command.
TEST_F(HostCommands, TextWithJustificationOptions) {
    use_bearing_angles();
    struct Case {
        const char* option;
        int horizontal;
        int vertical;
    };
    // The numbers are the horizontal and vertical justification codes of a DXF text. "m" has a
    // horizontal code of its own, 4, while "mr" combines right (2) with middle (2).
    const Case cases[] = {{"r", 2, 0}, {"m", 4, 0}, {"c", 1, 0}, {"TL", 0, 3}, {"mr", 2, 2}, {"BC", 1, 1}};
    for (const Case& c : cases) {
        ASSERT_EQ(acedCommand(RTSTR, "Text", RTSTR, c.option, RTSTR, "none", RTSTR, "12.5,7.25", RTSTR, "2",
                              RTSTR, "90", RTSTR, c.option, 0),
                  RTNORM)
            << c.option;
    }
    const auto all = texts();
    ASSERT_EQ(all.size(), std::size(cases));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TextEntity& t = all[i];
        EXPECT_EQ(t.text, cases[i].option);
        EXPECT_EQ(t.justification, cases[i].horizontal) << cases[i].option;
        EXPECT_EQ(t.vertical, cases[i].vertical) << cases[i].option;
        ASSERT_TRUE(t.has_align);
        EXPECT_EQ(t.align_x, 12.5);
        EXPECT_EQ(t.align_y, 7.25);
        EXPECT_EQ(t.height, 2.0);
        EXPECT_NEAR(t.rotation, 0.0, 1e-9);
        EXPECT_EQ(t.layer, "0");
        EXPECT_EQ(t.style, "Standard");
    }
}

// A point in place of an option starts left-justified text, which has a start point and no
// alignment point. The prefix "_." is accepted before the command name, and an empty answer for
// the rotation gives 0 here.
TEST_F(HostCommands, TextStartPointIsLeftJustified) {
    ASSERT_EQ(acedCommand(RTSTR, "_.text", RTSTR, "1,2", RTSTR, "", RTSTR, "", RTSTR, "left", 0), RTNORM);
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].justification, 0);
    EXPECT_FALSE(all[0].has_align);
    EXPECT_EQ(all[0].x, 1.0);
    EXPECT_EQ(all[0].y, 2.0);
    EXPECT_EQ(all[0].height, 2.5);  // Enter takes TEXTSIZE
    EXPECT_EQ(all[0].rotation, 0.0);
}

// The stored rotation is in degrees counterclockwise from the x axis, brought into the range from
// 0 up to 360. With ANGBASE 90 and ANGDIR 1 (clockwise), a typed 135 means 90 - 135 = -45, stored
// as 315.
TEST_F(HostCommands, TextRotationReadWithTheDrawingsAngles) {
    struct Case {
        const char* angbase;
        const char* angdir;
        const char* typed;
        double rotation;
    };
    const Case cases[] = {
        {"0", "0", "90", 90},    {"0", "0", "-90", 270}, {"90", "1", "90", 0},
        {"90", "1", "0", 90},    {"90", "1", "270", 180}, {"90", "1", "45", 45},
        {"90", "1", "135", 315}, {"0", "1", "30", 330},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(set_sysvar_text(drawing(), "ANGBASE", c.angbase), RTNORM);
        ASSERT_EQ(set_sysvar_text(drawing(), "ANGDIR", c.angdir), RTNORM);
        ASSERT_EQ(acedCommand(RTSTR, "Text", RTSTR, "m", RTSTR, "0,0", RTSTR, "1", RTSTR, c.typed, RTSTR, "x", 0),
                  RTNORM);
        // The texts of earlier cases stay in the drawing, so the last one belongs to this case.
        EXPECT_NEAR(texts().back().rotation, c.rotation, 1e-9)
            << "ANGBASE " << c.angbase << " ANGDIR " << c.angdir << " typed " << c.typed;
    }
}

TEST_F(HostCommands, TextOnTheCurrentLayerInTheCurrentStyle) {
    ASSERT_EQ(acedCommand(RTSTR, "layer", RTSTR, "n", RTSTR, "LABELS", RTSTR, "", 0), RTNORM);
    ASSERT_EQ(set_sysvar_text(drawing(), "CLAYER", "LABELS"), RTNORM);
    // The style height of 0 leaves the height open, so the command below still has to be given
    // 1.3. The width factor 0.8 is taken over from the style by the new text.
    set_standard_style(0.0, 0.8);
    ASSERT_EQ(acedCommand(RTSTR, "Text", RTSTR, "r", RTSTR, "non", RTSTR, "5,5,2", RTSTR, "1.3", RTSTR, "0",
                          RTSTR, "x", 0),
              RTNORM);
    const TextEntity t = texts().at(0);
    EXPECT_EQ(t.layer, "LABELS");
    EXPECT_EQ(t.width, 0.8);
}

// With a fixed height in the style the answers are option, point, rotation and text. The "0" after
// the point is therefore the rotation, and the height 3.5 comes from the style.
TEST_F(HostCommands, TextAsksNoHeightWhenTheStyleFixesIt) {
    set_standard_style(3.5, 1.0);
    ASSERT_EQ(acedCommand(RTSTR, "Text", RTSTR, "m", RTSTR, "none", RTSTR, "1,1", RTSTR, "0", RTSTR, "fixed", 0),
              RTNORM);
    const TextEntity t = texts().at(0);
    EXPECT_EQ(t.text, "fixed");
    EXPECT_EQ(t.height, 3.5);
    // A height answered all the same is one answer too many.
    EXPECT_EQ(acedCommand(RTSTR, "Text", RTSTR, "m", RTSTR, "1,1", RTSTR, "2", RTSTR, "0", RTSTR, "x", 0), RTERROR);
    // The style as it is at each text: freed again, it asks for the height.
    set_standard_style(0.0, 1.0);
    ASSERT_EQ(acedCommand(RTSTR, "Text", RTSTR, "m", RTSTR, "2,2", RTSTR, "2", RTSTR, "0", RTSTR, "free", 0), RTNORM);
    EXPECT_EQ(texts().back().height, 2.0);
}

// A point that is no coordinate, a list that ends before the height, and a negative height are
// each refused. A refused command must leave nothing in the drawing, not even a partly filled
// text.
TEST_F(HostCommands, TextRefusesWhatItCannotRead) {
    EXPECT_EQ(acedCommand(RTSTR, "Text", RTSTR, "m", RTSTR, "none", RTSTR, "here", RTSTR, "1", RTSTR, "0", RTSTR,
                          "x", 0),
              RTERROR);
    EXPECT_EQ(acedCommand(RTSTR, "Text", RTSTR, "m", RTSTR, "1,1", 0), RTERROR);
    EXPECT_EQ(acedCommand(RTSTR, "Text", RTSTR, "m", RTSTR, "1,1", RTSTR, "-2", RTSTR, "0", RTSTR, "x", 0),
              RTERROR);
    EXPECT_TRUE(texts().empty());
}

TEST_F(HostCommands, ArgumentsOfOtherTypesBecomeAnswers) {
    const ads_point p = {3, 4, 0};
    // The 0 after RTSHORT is a value, here the rotation. A 0 ends the list where a type code is
    // expected, as at the end of the call.
    ASSERT_EQ(acedCommand(RTSTR, "Text", RTSTR, "m", RT3DPOINT, p, RTREAL, 1.5, RTSHORT, 0, RTSTR, "typed", 0),
              RTNORM);
    const TextEntity t = texts().at(0);
    EXPECT_EQ(t.align_x, 3.0);
    EXPECT_EQ(t.align_y, 4.0);
    EXPECT_EQ(t.height, 1.5);
}

TEST_F(HostCommands, UnknownCommandsAreRefused) {
    EXPECT_EQ(acedCommand(RTSTR, "Circle", RTSTR, "0,0", RTSTR, "5", 0), RTERROR);
    // A list without a command name is an error too, not an empty success.
    EXPECT_EQ(acedCommand(0), RTERROR);
}

// Blanks around the commas are dropped, so the names are "A", "B" and "C". New layers get flags 0
// in group 70 and colour 7 in group 62.
TEST_F(HostCommands, LayerNewWithAListOfNames) {
    ASSERT_EQ(acedCommand(RTSTR, "layer", RTSTR, "n", RTSTR, "A,B , C", RTSTR, "", 0), RTNORM);
    for (const char* name : {"A", "B", "C"}) {
        const dxf::GroupList record = layer_record(name);
        ASSERT_FALSE(record.empty()) << name;
        EXPECT_EQ(number(record, 70), 0.0);
        EXPECT_EQ(number(record, 62), 7.0);
    }
    // An existing layer keeps its properties.
    set_layer_state("A", 1, 3);
    // Names match without regard to case, so "a" finds the existing A. Its colour stays 3 and the
    // table does not grow.
    ASSERT_EQ(acedCommand(RTSTR, "layer", RTSTR, "new", RTSTR, "a", RTSTR, "", 0), RTNORM);
    EXPECT_EQ(number(layer_record("A"), 62), 3.0);
    EXPECT_EQ(drawing().table_records("LAYER").size(), 4u);  // 0, A, B, C
}

// In group 70, bit 1 means frozen and bit 4 locked; a negative colour in group 62 means off. From
// 5, thaw leaves 4 and unlock leaves 1, while "on" turns -4 into 4.
TEST_F(HostCommands, LayerThawUnlockOnClearOnlyTheirState) {
    ASSERT_EQ(acedCommand(RTSTR, "layer", RTSTR, "n", RTSTR, "L1,L2,L3", RTSTR, "", 0), RTNORM);
    set_layer_state("L1", 5, 2);
    set_layer_state("L2", 5, 2);
    set_layer_state("L3", 0, -4);
    ASSERT_EQ(acedCommand(RTSTR, "Layer", RTSTR, "thaw", RTSTR, "L1", RTSTR, "", 0), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, "Layer", RTSTR, "unlock", RTSTR, "L2", RTSTR, "", 0), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, "Layer", RTSTR, "on", RTSTR, "L3", RTSTR, "", 0), RTNORM);
    EXPECT_EQ(number(layer_record("L1"), 70), 4.0);
    EXPECT_EQ(number(layer_record("L2"), 70), 1.0);
    EXPECT_EQ(number(layer_record("L3"), 62), 4.0);
    // Several options in one command, ended by the empty answer.
    ASSERT_EQ(acedCommand(RTSTR, "Layer", RTSTR, "thaw", RTSTR, "L2", RTSTR, "unlock", RTSTR, "L1", RTSTR, "", 0),
              RTNORM);
    EXPECT_EQ(number(layer_record("L1"), 70), 0.0);
    EXPECT_EQ(number(layer_record("L2"), 70), 0.0);
}

// A bad name does not fail the command: it returns RTNORM and makes no layer. Code that needs the
// layer must look for its record afterwards. An unknown option does fail the command.
TEST_F(HostCommands, LayerRefusesBadNames) {
    ASSERT_EQ(acedCommand(RTSTR, "layer", RTSTR, "n", RTSTR, "BAD<NAME", RTSTR, "", 0), RTNORM);
    EXPECT_TRUE(layer_record("BAD<NAME").empty());
    EXPECT_EQ(acedCommand(RTSTR, "layer", RTSTR, "bogus", RTSTR, "X", RTSTR, "", 0), RTERROR);
}

}  // namespace
}  // namespace qrv::test
