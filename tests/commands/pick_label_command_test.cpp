// The pick-point command, (c_pickqrv TYPE), driven through the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_fixture.h"

namespace qrv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kOfferAuto = "\ne<X>it <S>etting <A>uto spc <Pick Point>";
constexpr const char* kOfferNoAuto = "\ne<X>it <S>etting <N>o Auto spc <Pick Point>";

class PickLabel : public CommandTest {
protected:
    bool pick(Strings lines) {
        answers(std::move(lines));
        bool accepted = command("(c_pickqrv \"Auto\")");
        EXPECT_FALSE(session().failed()) << session().failure();
        return accepted;
    }
    // The first run in a drawing, its dialog confirmed as it stands.
    bool first_pick(Strings lines) {
        lines.insert(lines.begin(), "yes");
        return pick(std::move(lines));
    }
};

TEST_F(PickLabel, EachPickLabelsTheSegmentFromThePointBefore) {
    ASSERT_TRUE(first_pick({"0,0", "0,100", "100,100", "x"}));
    EXPECT_EQ(labels(), (Strings{"0%%d00'00\" 100.000", "90%%d00'00\" 100.000"}));
    const std::string out = output();
    EXPECT_NE(out.find(kOfferAuto), std::string::npos) << out;
}

TEST_F(PickLabel, EnterEndsTheChainKeepingWhatWasLabelled) {
    ASSERT_TRUE(first_pick({""}));
    EXPECT_TRUE(labels().empty());
    ASSERT_TRUE(pick({"0,0", "0,100", "", "100,100"}));
    EXPECT_EQ(labels(), (Strings{"0%%d00'00\" 100.000"}));
}

TEST_F(PickLabel, OtherRepliesAreIgnoredAndTheChainGoesOn) {
    ASSERT_TRUE(first_pick({"exit", "0,0", "exit", "1", "0,100", "x"}));
    EXPECT_EQ(labels(), (Strings{"0%%d00'00\" 100.000"}));
}

TEST_F(PickLabel, SpacingRepliesSwitchThePromptAndTheNextLabel) {
    // Lower case works as the capital; A and N set the switch, not toggle it.
    ASSERT_TRUE(first_pick({"0,0", "a", "a", "0,100", "n", "100,100", "x"}));
    const Strings texts = labels();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("%%d "), std::string::npos) << "spread: " << texts[0];
    EXPECT_EQ(texts[1], "90%%d00'00\" 100.000");

    const std::string out = output();
    const auto offered_no_auto = out.find(kOfferNoAuto);
    ASSERT_NE(offered_no_auto, std::string::npos) << out;
    EXPECT_NE(out.find(kOfferAuto, offered_no_auto), std::string::npos) << out;
}

TEST_F(PickLabel, SettingsReplyAppliesConfirmedSettingsToTheNextSegment) {
    ASSERT_TRUE(first_pick({"0,0", "0,100", "s", "t_txt_h=2.6", "yes", "100,100", "X"}));
    const auto texts = texts_on("Qrv");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(number(texts[0], 40), 1.3);
    EXPECT_DOUBLE_EQ(number(texts[1], 40), 2.6);
    EXPECT_EQ(group(texts[1], 1), "90%%d00'00\" 100.000");
}

TEST_F(PickLabel, PromptFollowsASpacingSwitchedInTheDialog) {
    ASSERT_TRUE(first_pick({"0,0", "S", "auto_spc_tg=1", "yes", "x"}));
    const std::string out = output();
    const auto dialog = out.find("auto_spc_tg=1");
    ASSERT_NE(dialog, std::string::npos) << out;
    EXPECT_NE(out.find(kOfferNoAuto, dialog), std::string::npos) << out;
}

TEST_F(PickLabel, CancelledSettingsLeaveTheChainAsItWas) {
    ASSERT_TRUE(first_pick({"0,0", "0,100", "S", "t_txt_h=2.6", "cancel", "100,100", "X"}));
    const auto texts = texts_on("Qrv");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(number(texts[1], 40), 1.3);
    EXPECT_EQ(group(texts[1], 1), "90%%d00'00\" 100.000");
}

TEST_F(PickLabel, DialogComesOnFirstRunAndAgainOnlyAfterACancel) {
    ASSERT_TRUE(pick({"cancel"}));
    EXPECT_TRUE(labels().empty());

    // Shown again: the dialog takes the new height, which a point prompt
    // would have ignored.
    ASSERT_TRUE(pick({"t_txt_h=2.6", "yes", "0,0", "0,100", "x"}));
    auto texts = texts_on("Qrv");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_DOUBLE_EQ(number(texts[0], 40), 2.6);

    // Not shown now: a dialog would refuse the point as a tile.
    ASSERT_TRUE(pick({"0,0", "100,0", "x"}));
    EXPECT_EQ(labels().size(), 2u);
}

// Short segments go to the line table: one line number on each, and a row in the table.
class PickLineTable : public PickLabel {
protected:
    bool first_pick_with_table(Strings lines) {
        lines.insert(lines.begin(), {"table_tg=1", "p_pickxy", "200,300", "yes"});
        return pick(std::move(lines));
    }
};

TEST_F(PickLineTable, LeavingStoresTheNextNumberAndRow) {
    ASSERT_TRUE(first_pick_with_table({"0,0", "0,5", "5,5", "X"}));
    EXPECT_EQ(labels(), Strings{});
    EXPECT_EQ(stored_field(10), "1");
    EXPECT_EQ(stored_field(11), "200.000");
    EXPECT_EQ(stored_field(12), "294.800");
    EXPECT_EQ(stored_field(13), "3");
}

TEST_F(PickLineTable, WithoutTheTableLeavingStoresNothing) {
    ASSERT_TRUE(first_pick({"0,0", "0,100", "x"}));
    ASSERT_TRUE(pick({"A", "0,0", "0,100", "x"}));
    EXPECT_EQ(stored_field(8), "0");  // the spacing switched on in memory only
}

class PickReload : public PickLineTable, public ::testing::WithParamInterface<Strings> {};

TEST_P(PickReload, ReplyBetweenPicksRestartsTheTableFromTheSettings) {
    Strings lines{"0,0", "0,5", "0,10"};
    lines.insert(lines.end(), GetParam().begin(), GetParam().end());
    lines.insert(lines.end(), {"0,15", "X"});
    ASSERT_TRUE(first_pick_with_table(lines));

    const auto table = texts_on("table");
    // Entries 1 and 2, then the third again as entry 1 at the table's start.
    Strings numbers;
    Strings rows_y;
    for (std::size_t i = 0; i + 3 < table.size(); i += 4) {
        numbers.push_back(group(table[i], 1));
        rows_y.push_back(group(table[i + 1], 21).empty() ? group(table[i + 1], 20) : group(table[i + 1], 21));
    }
    EXPECT_EQ(numbers, (Strings{"1", "2", "1"}));
    ASSERT_EQ(rows_y.size(), 3u);
    EXPECT_EQ(rows_y[0], rows_y[2]);
    EXPECT_EQ(stored_field(13), "2");
}

INSTANTIATE_TEST_SUITE_P(Replies, PickReload,
                         ::testing::Values(Strings{"A"}, Strings{"N"}, Strings{"S", "cancel"},
                                           Strings{"S", "yes"}));

TEST_F(PickLineTable, HostEndingTheDialogsEndsWithoutStoringTheTable) {
    // The answers run out inside the dialog: the host ends it with -1.
    answers({"table_tg=1", "p_pickxy", "200,300", "yes", "0,0", "0,5", "S"});
    command("(c_pickqrv \"Auto\")");
    EXPECT_EQ(text_values_on("table").size(), 4u);
    EXPECT_EQ(stored_field(13), "1");
}

}  // namespace
}  // namespace qrv::test
