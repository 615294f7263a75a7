// White space of every kind (blank, tab, CR, VT, FF) reads alike at every
// prompt: an answer of white space alone is Enter, and white space of any
// kind parts the words of an answer.  A selection line of "\r" alone once
// crashed the selection prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/session.h"
#include "tests/host/input/plan_fixture.h"

namespace qrv::test {
namespace {

// Each blank kind alone, doubled, and mixed with the others.
const char* const kBlankAnswers[] = {"\r", "\v", "\f", "\r\r", " \t\f\v\r "};

class BlankAnswers : public PlanFixture {
protected:
    int select(std::vector<std::string> lines, std::vector<dxf::RecordId>* found = nullptr) {
        answers(std::move(lines));
        ads_name ss = {0, 0};
        const int status = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
        if (status == RTNORM && found != nullptr) *found = members(ss);
        if (status == RTNORM) acedSSFree(ss);
        return status;
    }

    int entsel(std::optional<dxf::RecordId>* found = nullptr) {
        ads_name name = {0, 0};
        ads_point picked;
        const int status = acedEntSel(nullptr, name, picked);
        if (status == RTNORM && found != nullptr) *found = entity_ref(name)->id;
        return status;
    }
};

TEST_F(BlankAnswers, AreEnterAtEveryPrompt) {
    for (const char* blank : kBlankAnswers) {
        SCOPED_TRACE(testing::PrintToString(blank));
        // The selection ends at once, with nothing selected.
        std::vector<dxf::RecordId> found;
        EXPECT_EQ(select({blank, "ALL", ""}), RTERROR);
        EXPECT_EQ(select({"L", blank}, &found), RTNORM);
        EXPECT_EQ(found, std::vector<dxf::RecordId>{text});

        ads_point point;
        answers({blank});
        EXPECT_EQ(acedGetPoint(nullptr, "\nPoint: ", point), RTNONE);
        answers({blank});
        EXPECT_EQ(entsel(), RTERROR);
        EXPECT_TRUE(command(blank));
        EXPECT_FALSE(session().failed()) << session().failure();
    }
}

TEST_F(BlankAnswers, PartTheWordsOfAnAnswer) {
    std::vector<dxf::RecordId> found;
    ASSERT_EQ(select({"W\f-1,-1\v11,1\r", ""}, &found), RTNORM);
    EXPECT_EQ(found, std::vector<dxf::RecordId>{line_a});
    ASSERT_EQ(select({"H\v" + drawing().handle(line_b) + "\f" + drawing().handle(circle), ""}, &found), RTNORM);
    EXPECT_EQ(found, (std::vector<dxf::RecordId>{line_b, circle}));

    std::optional<dxf::RecordId> picked;
    answers({"H\f" + drawing().handle(circle) + "\r"});
    ASSERT_EQ(entsel(&picked), RTNORM);
    EXPECT_EQ(picked, circle);

    ads_point point = {0, 0, 0};
    answers({"\v3,\f4\r"});
    ASSERT_EQ(acedGetPoint(nullptr, "\nPoint: ", point), RTNORM);
    EXPECT_EQ(point[0], 3);
    EXPECT_EQ(point[1], 4);

    EXPECT_TRUE(command("\fSETVAR\vLUPREC\r2\r"));
    EXPECT_FALSE(session().failed()) << session().failure();
}

}  // namespace
}  // namespace qrv::test
