/*
 * Exercises the host's system variables through acedGetVar and acedSetVar, and through
 * qrv::get_sysvar and qrv::set_sysvar_text, which take the drawing as an argument. Values live in
 * the drawing's header as group texts, so the tests write on one side and read on the other to
 * check names, types, units and ranges. Some tests change the header or a table directly between
 * two reads, because a read must follow the drawing and not an earlier answer. Order matters
 * within a test: a later expectation often rests on the value that an earlier set left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>

#include "host/sysvars.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace {

class Sysvars : public qrv::test::HostFixture {
protected:
    // The string in the result buffer belongs to the caller, so it is copied first and then
    // released with free.
    std::string text_var(const char* name) {
        resbuf value{};
        EXPECT_EQ(acedGetVar(name, &value), RTNORM) << name;
        EXPECT_EQ(value.restype, RTSTR) << name;
        std::string text = value.resval.rstring;
        std::free(value.resval.rstring);
        return text;
    }
    // The cast is there because rstring is a plain char pointer, while the tests pass literals.
    // The status is returned unchecked so that a test can expect a refusal.
    int set_text(const char* name, const char* text) {
        resbuf value{};
        value.restype = RTSTR;
        value.resval.rstring = const_cast<char*>(text);
        return acedSetVar(name, &value);
    }
    int set_short(const char* name, short number) {
        resbuf value{};
        value.restype = RTSHORT;
        value.resval.rint = number;
        return acedSetVar(name, &value);
    }
};

// The prefix ends in a slash, so prefix and name join into a full path. The lower-case name shows
// that lookup ignores letter case.
TEST_F(Sysvars, PathVariablesComeFromTheDrawingAndAreReadOnly) {
    const std::string prefix = text_var("DWGPREFIX");
    EXPECT_EQ(prefix, temp_dir().string() + "/");
    EXPECT_EQ(text_var("dwgname"), "Drawing1.dwg");
    EXPECT_EQ(set_text("DWGNAME", "other.dwg"), RTERROR);
    EXPECT_EQ(set_text("DWGPREFIX", "/tmp/"), RTERROR);
}

// Group 50 in the header holds degrees, while the call speaks radians: 90.0 reads as pi/2, and pi
// written back is stored as 180.
TEST_F(Sysvars, AngbaseIsShownInRadiansAndStoredInDegrees) {
    drawing().set_header_var("$ANGBASE", {{50, "90.0"}});
    resbuf value{};
    ASSERT_EQ(acedGetVar("ANGBASE", &value), RTNORM);
    EXPECT_EQ(value.restype, RTREAL);
    EXPECT_DOUBLE_EQ(value.resval.rreal, std::numbers::pi / 2);

    // The restype is still RTREAL from the read above, so replacing the number is enough for the
    // set.
    value.resval.rreal = std::numbers::pi;
    ASSERT_EQ(acedSetVar("ANGBASE", &value), RTNORM);
    EXPECT_DOUBLE_EQ(std::strtod(drawing().header_var("$ANGBASE")->front().value.c_str(), nullptr), 180.0);
}

TEST_F(Sysvars, ClayerAndTextstyleMustNameExistingRecords) {
    EXPECT_EQ(set_text("CLAYER", "nowhere"), RTERROR);
    ASSERT_EQ(acdbRegApp("X"), RTNORM);  // any table but LAYER does not count
    EXPECT_EQ(set_text("CLAYER", "X"), RTERROR);
    EXPECT_EQ(set_text("CLAYER", "0"), RTNORM);
    // The record's own spelling is kept.
    EXPECT_EQ(set_text("TEXTSTYLE", "STANDARD"), RTNORM);
    EXPECT_EQ(text_var("TEXTSTYLE"), "Standard");
    EXPECT_EQ(set_text("TEXTSTYLE", "Missing"), RTERROR);
}

// A failed lookup must not be remembered: the same name is refused, then accepted once the LAYER
// table has the record, and it reads back in the record's spelling.
TEST_F(Sysvars, ANameRefusedIsTakenOnceItsRecordIsMade) {
    EXPECT_EQ(set_text("CLAYER", "nowhere"), RTERROR);
    drawing().append_table_record("LAYER", {{0, "LAYER"}, {2, "Nowhere"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}});
    EXPECT_EQ(set_text("CLAYER", "nowhere"), RTNORM);
    EXPECT_EQ(text_var("CLAYER"), "Nowhere");
}

// LUPREC takes 3 but not 9, and ANGDIR does not take 2. Through acedSetVar a text is not converted
// for an integer variable, so even "3" is refused.
TEST_F(Sysvars, IntegersAreCheckedForTypeAndRange) {
    EXPECT_EQ(set_short("LUPREC", 3), RTNORM);
    resbuf value{};
    ASSERT_EQ(acedGetVar("LUPREC", &value), RTNORM);
    EXPECT_EQ(value.restype, RTSHORT);
    EXPECT_EQ(value.resval.rint, 3);
    EXPECT_EQ(set_short("LUPREC", 9), RTERROR);
    EXPECT_EQ(set_short("ANGDIR", 2), RTERROR);
    EXPECT_EQ(set_text("LUPREC", "3"), RTERROR);
}

TEST_F(Sysvars, UnknownNamesAreErrors) {
    resbuf value{};
    EXPECT_EQ(acedGetVar("NOSUCHVAR", &value), RTERROR);
    EXPECT_EQ(set_short("NOSUCHVAR", 1), RTERROR);
}

// Here the text is converted to the variable's own type, and a refusal must also give a reason. A
// number has to suit the variable as a whole: "2.5" is not cut to 2 for LUPREC.
TEST_F(Sysvars, SetvarTextIsReadAsTheVariableNeeds) {
    struct Case {
        const char* name;
        const char* text;
        int status;
    };
    for (const Case& c : {Case{"LUPREC", "2", RTNORM}, Case{"LUPREC", "2.5", RTERROR}, Case{"LUPREC", "two", RTERROR},
                          Case{"ANGBASE", "45", RTNORM}, Case{"ANGBASE", "north", RTERROR},
                          Case{"CLAYER", "0", RTNORM}, Case{"DWGNAME", "x", RTERROR}}) {
        std::string why;
        EXPECT_EQ(qrv::set_sysvar_text(drawing(), c.name, c.text, &why), c.status) << c.name << " " << c.text;
        if (c.status != RTNORM) {
            EXPECT_FALSE(why.empty());
        }
    }
    // The text "45" was taken as degrees and reads back as pi/4. The refused "north" came after it
    // and must have left that value alone.
    resbuf value{};
    ASSERT_EQ(acedGetVar("ANGBASE", &value), RTNORM);
    EXPECT_DOUBLE_EQ(value.resval.rreal, std::numbers::pi / 4);
}

// The current layer and style are read for every text made, and what was
// read is kept: each way the drawing can change must show in the next read.
TEST_F(Sysvars, ReadsFollowEveryChangeOfTheDrawing) {
    ASSERT_EQ(acdbRegApp("X"), RTNORM);
    EXPECT_EQ(text_var("CLAYER"), "0");
    EXPECT_EQ(text_var("TEXTSTYLE"), "Standard");

    // Set by the module, in place (as the TEXT command does for every text).
    drawing().append_table_record("LAYER", {{0, "LAYER"}, {2, "Bearings"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}});
    EXPECT_EQ(set_text("CLAYER", "Bearings"), RTNORM);
    EXPECT_EQ(text_var("CLAYER"), "Bearings");
    EXPECT_EQ(text_var("clayer"), "Bearings");
    // This writes the header directly, without acedSetVar, so a value kept from the read before
    // would be stale here.
    drawing().set_header_var("$CLAYER", {{8, "0"}});
    EXPECT_EQ(text_var("CLAYER"), "0");

    // A current style the drawing lacks reads as Standard until it is added.
    drawing().set_header_var("$TEXTSTYLE", {{7, "Later"}});
    EXPECT_EQ(text_var("TEXTSTYLE"), "Standard");
    drawing().append_table_record("STYLE", {{0, "STYLE"}, {2, "Later"}, {70, "0"}, {40, "0.0"}, {41, "1.0"}});
    EXPECT_EQ(text_var("TEXTSTYLE"), "Later");
    // Set by the module under any spelling; the others read as they were.
    EXPECT_EQ(text_var("textstyle"), "Later");
    // The variable's name and the style's name are both in another case. Reads under two spellings
    // of the variable must agree, so neither may hold on to the older "Later".
    EXPECT_EQ(set_text("TextStyle", "standard"), RTNORM);
    EXPECT_EQ(text_var("TEXTSTYLE"), "Standard");
    EXPECT_EQ(text_var("textstyle"), "Standard");
    EXPECT_EQ(text_var("CLAYER"), "0");

    // Numbers too, and a variable the header did not hold.
    EXPECT_EQ(set_short("LUPREC", 3), RTNORM);
    resbuf value{};
    ASSERT_EQ(acedGetVar("LUPREC", &value), RTNORM);
    EXPECT_EQ(set_short("LUPREC", 5), RTNORM);
    ASSERT_EQ(acedGetVar("LUPREC", &value), RTNORM);
    EXPECT_EQ(value.resval.rint, 5);

    // A file without a header answers with the defaults until it has one.
    const std::filesystem::path bare = temp_dir() / "bare.dxf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read.
    std::ofstream(bare) << "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    const auto other = qrv::dxf::Drawing::read(bare);
    ASSERT_EQ(qrv::get_sysvar(*other, "AUPREC", &value), RTNORM);
    EXPECT_EQ(value.resval.rint, 0);
    // The drawing has no header section yet, so this call has to make room for the variable. The
    // stored text "6" then reads as the integer 6 in place of the default 0.
    other->set_header_var("$AUPREC", {{70, "6"}});
    ASSERT_EQ(qrv::get_sysvar(*other, "AUPREC", &value), RTNORM);
    EXPECT_EQ(value.resval.rint, 6);
}

}  // namespace
