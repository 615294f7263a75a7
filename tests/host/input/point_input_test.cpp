// The point prompt as the module meets it: acedInitGet, acedGetPoint,
// acedGetInput, and get_point_or_keyword on top of them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "commands/point_input.h"
#include "host/sysvars.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace qrv::test {
namespace {

struct PointResult {
    int status;
    std::array<double, 3> point;
    std::string input;  // what acedGetInput gave afterwards
};

// Makes one point prompt and gathers what it leaves behind. The point and the text start as junk,
// so a call that leaves them untouched cannot pass for one that wrote zeros or cleared the reply.
// The reply is read at once, before another prompt can replace it.
PointResult get_point(const ads_real* base = nullptr) {
    ads_point p = {-99, -99, -99};
    PointResult result;
    result.status = acedGetPoint(base, "\nPoint: ", p);
    result.point = {p[0], p[1], p[2]};
    char text[64] = "garbage";
    EXPECT_EQ(acedGetInput(text, sizeof text), RTNORM);
    result.input = text;
    return result;
}

class PointPrompt : public HostFixture {
protected:
    // A failed ASSERT leaves only this helper; the calling test goes on with the old angle
    // settings.
    void set_angles(const char* base_degrees, const char* direction) {
        ASSERT_EQ(set_sysvar_text(drawing(), "ANGBASE", base_degrees), RTNORM);
        ASSERT_EQ(set_sysvar_text(drawing(), "ANGDIR", direction), RTNORM);
    }
};

// Also requires an empty reply, because a picked point clears what an earlier prompt left.
void expect_point(const PointResult& r, double x, double y, double z) {
    EXPECT_EQ(r.status, RTNORM);
    EXPECT_NEAR(r.point[0], x, 1e-9);
    EXPECT_NEAR(r.point[1], y, 1e-9);
    EXPECT_NEAR(r.point[2], z, 1e-9);
    EXPECT_EQ(r.input, "");
}

TEST_F(PointPrompt, AbsoluteAndRelativeAnswersFollowTheLastPoint) {
    // Each relative answer adds to the point before it: (1.5,-2,7) and @1,2 give (2.5,0,7), z
    // being kept when left out. A bare @ repeats the last point.
    answers({"3,4", " 1.5 , -2 , 7 ", "@1,2", "@-1.5,0,-7", "@", "-.5,1e1"});
    expect_point(get_point(), 3, 4, 0);
    expect_point(get_point(), 1.5, -2, 7);
    expect_point(get_point(), 2.5, 0, 7);
    expect_point(get_point(), 1, 0, 0);
    expect_point(get_point(), 1, 0, 0);
    expect_point(get_point(), -0.5, 10, 0);
    EXPECT_FALSE(session().failed());
}

TEST_F(PointPrompt, PolarAnswersReadAnglesWithAngbaseAndAngdir) {
    struct Case {
        const char* base;
        const char* direction;
        const char* answer;
        double dx, dy;
    };
    // ANGBASE is the direction of angle 0 and ANGDIR 1 makes angles run clockwise. With base 90
    // and clockwise angles, @10<90 points to 90 - 90 = 0 degrees, so dx is 10, while @10<0 stays
    // at 90 degrees and dy is 10. A negative distance goes the opposite way.
    const Case cases[] = {
        {"0", "0", "@10<90", 0, 10},   {"0", "0", "@10<30", 10 * std::cos(std::numbers::pi / 6), 5},
        {"0", "1", "@10<90", 0, -10},  {"90", "0", "@10<90", -10, 0},
        {"90", "1", "@10<90", 10, 0},  {"90", "1", "@10<0", 0, 10},
        {"0", "0", "@-2<0", -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " with ANGBASE " + c.base + " ANGDIR " + c.direction);
        set_angles(c.base, c.direction);
        answers({"100,200,3", c.answer});
        // This prompt only makes (100,200,3) the last point; the polar answer is measured from
        // there and keeps its z.
        get_point();
        expect_point(get_point(), 100 + c.dx, 200 + c.dy, 3);
    }
    set_angles("0", "0");
    answers({"5<90"});  // polar without @ starts at the origin
    expect_point(get_point(), 0, 5, 0);
}

TEST_F(PointPrompt, EnterEscAndTheEndOfTheAnswersGiveNoPoint) {
    answers({"", "ESC"});
    PointResult r = get_point();
    EXPECT_EQ(r.status, RTNONE);
    EXPECT_EQ(r.input, "");
    r = get_point();
    EXPECT_EQ(r.status, RTCAN);
    EXPECT_EQ(r.input, "");
    EXPECT_FALSE(session().failed());
    // Answers running out while a command asks: Esc for the module, a
    // failure of the script for the host.
    r = get_point();
    EXPECT_EQ(r.status, RTCAN);
    EXPECT_TRUE(session().failed());
}

TEST_F(PointPrompt, ArbitraryTextIsAReplyOnlyForTheNextCallAfterBit128) {
    answers({"hello", "x", "Exit now"});
    acedInitGet(RSG_OTHER, "");
    PointResult r = get_point();
    EXPECT_EQ(r.status, RTKWORD);
    EXPECT_EQ(r.input, "hello");
    // A picked point clears the reply.
    answers({"1,1"});
    r = get_point();
    EXPECT_EQ(r.input, "");
    // Without a new acedInitGet a text is refused, and in a script the
    // refusal stops the run at that line.
    answers({"first", "x"});
    acedInitGet(RSG_OTHER, "");
    EXPECT_EQ(get_point().status, RTKWORD);
    r = get_point();
    EXPECT_EQ(r.status, RTCAN);
    EXPECT_TRUE(session().failed());
    // The refused x is the second line of the list just given, hence the 2 in the message.
    EXPECT_NE(session().failure().find("answers:2:"), std::string::npos) << session().failure();
    EXPECT_NE(session().failure().find("Invalid point"), std::string::npos) << session().failure();
}

// The reader has to be stricter than strtod, which takes inf, nan and 0x10 as numbers and reads 1e
// as 1 with a letter left over.
TEST_F(PointPrompt, MalformedPointsAreNoPoints) {
    // With bit 128 each comes back as a reply: none was read as a point.
    for (const char* text : {"1,2,3,4", "1,,2", ",1", "1,", "inf,2", "nan,1", "0x10,1", "1e,2", "@1", "@1<",
                             "@<5", "1<2<3", "1 2", "+,1"}) {
        SCOPED_TRACE(text);
        answers({text});
        acedInitGet(RSG_OTHER, "");
        const PointResult r = get_point();
        EXPECT_EQ(r.status, RTKWORD);
        EXPECT_EQ(r.input, text);
    }
}

TEST_F(PointPrompt, KeywordsAreMatchedByTheirCapitalsAndGivenInFull) {
    struct Case {
        const char* keywords;
        const char* typed;
        const char* reply;  // null: refused
    };
    // The capitals are the least that must be typed, and longer input has to follow the keyword:
    // Setting accepts SETT, and eXit accepts x but not ex. LType needs both its capitals, so a
    // lone l means Layer. Letters beyond the full word, as in exits, are refused.
    const Case cases[] = {
        {"Exit Setting", "e", "Exit"},       {"Exit Setting", "SETT", "Setting"},
        {"Exit Setting", "exit", "Exit"},    {"eXit Setting", "x", "eXit"},
        {"eXit Setting", "ex", nullptr},     {"Exit", "exits", nullptr},
        {"LType Layer", "lt", "LType"},      {"LType Layer", "l", "Layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keywords) + " / " + c.typed);
        // An interactive user is asked again after a refusal.
        std::istringstream typed(std::string(c.typed) + "\n7,7\n");
        session().set_answers(answers_from_stream(typed, "terminal", true));
        acedInitGet(0, c.keywords);
        const PointResult r = get_point();
        if (c.reply != nullptr) {
            EXPECT_EQ(r.status, RTKWORD);
            EXPECT_EQ(r.input, c.reply);
        } else {
            expect_point(r, 7, 7, 0);
            EXPECT_NE(output().find("Point or option keyword required"), std::string::npos);
        }
    }
}

TEST_F(PointPrompt, NoNullBitRefusesEnter) {
    std::istringstream typed("\n2,3\n");
    session().set_answers(answers_from_stream(typed, "terminal", true));
    // Bit 1 refuses Enter, so the empty first line is passed over and 2,3 answers the repeated
    // prompt. The answers are interactive because a refusal has to lead to another prompt here.
    acedInitGet(1, nullptr);
    expect_point(get_point(), 2, 3, 0);
}

TEST_F(PointPrompt, BasePointDoesNotChangeWhatAnAnswerMeans) {
    const ads_point base = {50, 50, 0};
    answers({"1,1", "@1,0"});
    expect_point(get_point(), 1, 1, 0);
    // @1,0 adds to the last point (1,1) and gives (2,1); counted from the base it would be
    // (51,50).
    expect_point(get_point(base), 2, 1, 0);
}

TEST_F(PointPrompt, GetInputCutsTheReplyToTheBuffer) {
    answers({"abcdef"});
    acedInitGet(RSG_OTHER, "");
    ads_point p;
    ASSERT_EQ(acedGetPoint(nullptr, "", p), RTKWORD);
    // Room for three characters and the terminator, so abcdef is cut to abc.
    char small[4];
    EXPECT_EQ(acedGetInput(small, sizeof small), RTNORM);
    EXPECT_STREQ(small, "abc");
    // Neither a null buffer nor one of size 0 can hold even the terminator, so both are errors.
    EXPECT_EQ(acedGetInput(nullptr, 10), RTERROR);
    EXPECT_EQ(acedGetInput(small, 0), RTERROR);
}

TEST_F(PointPrompt, ScriptEchoesEachAnswerAfterItsPrompt) {
    answers({"3,4"});
    ads_point p;
    acedGetPoint(nullptr, "\nPick 1st Point :", p);
    // The whole output is compared, so the echo must follow the prompt directly and add no line
    // break.
    EXPECT_EQ(output(), "\nPick 1st Point :3,4");
}

// get_point_or_keyword: what the commands see.
struct PickResult {
    // 1 when a point was given, 2 when a keyword was typed.
    int result;
    std::string reply;
    std::array<double, 3> point;
};

// The reply and the point start as junk, so the tests can see that both are written whichever kind
// of answer came. The reply is copied into a string before the local buffer goes away.
PickResult pick(const char* default_keyword = "", const ads_real* base = nullptr) {
    char reply[kReplySize] = "junk";
    ads_point p = {-1, -1, -1};
    const int result = get_point_or_keyword("\nPick", default_keyword, base, reply, sizeof reply, p);
    return {result, reply, {p[0], p[1], p[2]}};
}

TEST_F(PointPrompt, PointOrKeywordTellsPointsFromReplies) {
    const ads_point base = {1, 1, 0};
    answers({"4,5,6", "s", "", "ESC", "@1,1", "Setting"});
    PickResult r = pick();
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.reply, "");
    EXPECT_EQ(r.point, (std::array<double, 3>{4, 5, 6}));
    r = pick("", base);
    EXPECT_EQ(r.result, 2);
    EXPECT_EQ(r.reply, "s");
    // A typed reply sets the point to the origin; it keeps neither the junk value nor the base.
    EXPECT_EQ(r.point, (std::array<double, 3>{0, 0, 0}));
    // Enter and Esc both end a pick chain like X.
    EXPECT_EQ(pick().reply, "X");
    EXPECT_EQ(pick().reply, "X");
    // (4,5,6) is still the last point, since the reply, Enter and Esc in between did not move it.
    // So @1,1 gives (5,6,6) and not (2,2,0), which the base would give.
    r = pick("", base);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.point, (std::array<double, 3>{5, 6, 6}));
    EXPECT_EQ(pick().reply, "Setting");
    // The answers have run out: Esc, so "X" again, and no endless asking.
    EXPECT_EQ(pick().reply, "X");
}

TEST_F(PointPrompt, PointOrKeywordDefaultKeyword) {
    answers({"", "2,2"});
    EXPECT_EQ(pick("Next").reply, "Next");
    const PickResult r = pick("Next");
    EXPECT_EQ(r.result, 1);
    // The default keyword is in the reply even when a point was given, so the reply alone cannot
    // tell a point from Enter; the result code can.
    EXPECT_EQ(r.reply, "Next");
    EXPECT_NE(output().find("\nPick<Next>:"), std::string::npos);
}

}  // namespace
}  // namespace qrv::test
