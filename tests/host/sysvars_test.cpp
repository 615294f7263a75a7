#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <string>

#include "host/sysvars.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace {

class Sysvars : public qrv::test::HostFixture {
protected:
    std::string text_var(const char* name) {
        resbuf value{};
        EXPECT_EQ(acedGetVar(name, &value), RTNORM) << name;
        EXPECT_EQ(value.restype, RTSTR) << name;
        std::string text = value.resval.rstring;
        std::free(value.resval.rstring);
        return text;
    }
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

TEST_F(Sysvars, PathVariablesComeFromTheDrawingAndAreReadOnly) {
    const std::string prefix = text_var("DWGPREFIX");
    EXPECT_EQ(prefix, temp_dir().string() + "/");
    EXPECT_EQ(text_var("dwgname"), "Drawing1.dwg");
    EXPECT_EQ(set_text("DWGNAME", "other.dwg"), RTERROR);
    EXPECT_EQ(set_text("DWGPREFIX", "/tmp/"), RTERROR);
}

TEST_F(Sysvars, AngbaseIsShownInRadiansAndStoredInDegrees) {
    drawing().set_header_var("$ANGBASE", {{50, "90.0"}});
    resbuf value{};
    ASSERT_EQ(acedGetVar("ANGBASE", &value), RTNORM);
    EXPECT_EQ(value.restype, RTREAL);
    EXPECT_DOUBLE_EQ(value.resval.rreal, std::numbers::pi / 2);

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
    resbuf value{};
    ASSERT_EQ(acedGetVar("ANGBASE", &value), RTNORM);
    EXPECT_DOUBLE_EQ(value.resval.rreal, std::numbers::pi / 4);
}

}  // namespace
