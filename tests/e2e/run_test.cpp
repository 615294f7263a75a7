// qrv run: scripts of answers driving the commands, and scripts that go wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

using qrv::test::line_groups;
using Strings = std::vector<std::string>;

class Run : public QrvTest {};

TEST_F(Run, PickScriptLabelsEachSegmentAsPicked) {
    drawing_with("plan.dxf", {});
    script("pick.scr", {"; a traverse of three points", "(c_pickqrv \"Auto\")", "yes", "0,0", "0,100", "@100<0",
                        "x"});
    const auto run = run_qrv({"run", "plan.dxf", "pick.scr", "-o", "out.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_EQ(text_values(dir() / "out.dxf"), (Strings{"0%%d00'00\" 100.000", "90%%d00'00\" 100.000"}));
}

TEST_F(Run, LineTableGoesOnInTheNextSessionOfTheSavedDrawing) {
    drawing_with("plan.dxf", {});
    script("first.scr", {"(c_pickqrv \"Auto\")", "table_tg=1", "p_pickxy", "200,300", "yes", "0,0", "0,5", "5,5",
                         "x"});
    auto run = run_qrv({"run", "plan.dxf", "first.scr", "-o", "first.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;

    // A new session: the dialog opens with what the drawing stored.
    script("second.scr", {"(c_pickqrv \"Auto\")", "yes", "10,0", "10,5", "x"});
    run = run_qrv({"run", "first.dxf", "second.scr", "-o", "second.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;

    Strings numbers;
    std::string third_row_y;
    for (const auto& text : texts_in(dir() / "second.dxf")) {
        if (value(text, 8) != "table" || value(text, 72) != "2" || value(text, 1).find('%') != std::string::npos)
            continue;
        if (value(text, 1).find('.') != std::string::npos) continue;  // the distance column
        numbers.push_back(value(text, 1));
        third_row_y = value(text, 21);
    }
    EXPECT_EQ(numbers, (Strings{"1", "2", "3"}));
    EXPECT_DOUBLE_EQ(std::stod(third_row_y), 300 - 2 * 2.6);
}

struct BadScript {
    const char* name;
    Strings lines;
    const char* message;  // what standard error says, after the script's name and line
};

class RunBadScript : public Run, public ::testing::WithParamInterface<BadScript> {};

TEST_P(RunBadScript, StopsAtTheLineSavesNothingAndFails) {
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    script("bad.scr", GetParam().lines);
    const auto run = run_qrv({"run", "plan.dxf", "bad.scr", "-o", "out.dxf"}, dir(), std::chrono::seconds(20));
    ASSERT_FALSE(run.timed_out) << run.out;
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir() / "out.dxf"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RunBadScript,
    ::testing::Values(
        // Where only a point will do (the reference line of the distances).
        BadScript{"MalformedPoint", {"(c_autodist)", "yes", "12,ab", "100,0"}, "bad.scr:3: "},
        BadScript{"UnknownSelectionWord", {"(c_selqrv \"Auto\")", "yes", "EVERYTHING", ""}, "bad.scr:3: "},
        // The segment picked so far is in the drawing, but nothing is saved.
        BadScript{"EndsInTheMiddleOfACommand",
                  {"(c_pickqrv \"Auto\")", "yes", "0,0", "0,100"},
                  "bad.scr:4: the answers ran out"},
        BadScript{"EndsInsideTheDialog", {"(c_selqrv \"Auto\")", "t_scale=500"}, "bad.scr:2: the answers ran out"}),
    [](const ::testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrv::e2e
