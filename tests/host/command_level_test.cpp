/*
 * Checks how a session reads a script: which lines stop the run, which are only reported, and how
 * a failure names its place. Most tests load lines through answers(), then either run them as
 * commands or take them one at a time with ask(), and look at the failure text, the output or the
 * drawing afterwards. LUPREC in the drawing header often serves as the trace that shows how far a
 * script got.
 */
#include <gtest/gtest.h>

#include "tests/support/host_fixture.h"

namespace {

using CommandLevel = qrv::test::HostFixture;

TEST_F(CommandLevel, AnUnknownCommandStopsTheScriptWithItsLineNumber) {
    answers({"; set up", "SETVAR LUPREC 2", "", "FROB 1", "SETVAR LUPREC 5"});
    EXPECT_FALSE(session().run_commands());
    EXPECT_EQ(session().failure(), "answers:4: unknown command: FROB 1");
    // The run stopped there: the last line was never read.
    EXPECT_EQ(qrv::test::HostFixture::group(*drawing().header_var("$LUPREC"), 70), "2");
}

TEST_F(CommandLevel, LinesThatDoNotFitAreReportedWithTheirLine) {
    // An empty failure text marks a case where only the start of the message is compared, as the
    // reason that follows it is left open.
    struct Case {
        const char* line;
        const char* failure;
    };
    // The unclosed call is 16 characters long, so column 17 is the place just past its end, where
    // the closing parenthesis was expected.
    for (const Case& c : {Case{"SETVAR LUPREC many", "answers:1: SETVAR: LUPREC needs an integer, not \"many\""},
                          Case{"SETVAR", "answers:1: SETVAR needs a variable name and a value"},
                          Case{"(c_selqrv \"Auto\"", "answers:1: malformed AutoLISP call at column 17: the call is missing its closing )"},
                          Case{"SAVE", "answers:1: SAVE needs a file name (or qrv's -o)"},
                          Case{"OPEN /no/such/file.dxf", ""}}) {
        // A session per case keeps one failure from carrying over into the next, and makes every
        // tested line number 1.
        qrv::Session own;
        own.open_drawing(qrv::dxf::Drawing::make_new(temp_dir() / "Drawing1.dwg"));
        own.set_answers(qrv::answers_from_list({c.line}, "answers"));
        EXPECT_FALSE(own.run_commands()) << c.line;
        if (*c.failure != '\0') {
            EXPECT_EQ(own.failure(), c.failure);
        } else {
            EXPECT_EQ(own.failure().rfind("answers:1: OPEN: ", 0), 0u) << own.failure();
        }
    }
}

// Unlike an unknown command, this does not fail the run: the next line still sets LUPREC to 1. The
// message gives the function's name in capitals.
TEST_F(CommandLevel, CallingAnUndefinedFunctionOnlySaysSo) {
    answers({"(no_such_fn \"x\")", "SETVAR LUPREC 1"});
    EXPECT_TRUE(session().run_commands());
    EXPECT_NE(output().find("\n; error: no function definition: NO_SUCH_FN"), std::string::npos);
    EXPECT_EQ(qrv::test::HostFixture::group(*drawing().header_var("$LUPREC"), 70), "1");
}

// FROB would fail the run if it were read, so a true result shows that nothing after QUIT is
// executed.
TEST_F(CommandLevel, QuitEndsTheRunAndSaveWritesTheNamedFile) {
    const auto target = temp_dir() / "saved.dxf";
    answers({"SAVE " + target.string(), "QUIT", "FROB"});
    EXPECT_TRUE(session().run_commands());
    EXPECT_TRUE(session().quit_requested());
    EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(CommandLevel, ScriptAnswersAreEchoedAfterTheirPrompt) {
    answers({"SETVAR LUPREC 3"});
    session().run_commands();
    EXPECT_NE(output().find("Command: SETVAR LUPREC 3"), std::string::npos);
}

TEST_F(CommandLevel, AnswersRunningOutWhileAskingFailWithTheLastLine) {
    answers({"first", "; a comment at the end"});
    EXPECT_EQ(session().ask("\nPoint: ").text, "first");
    EXPECT_EQ(session().ask("\nPoint: ").kind, qrv::Answer::Kind::End);
    EXPECT_TRUE(session().failed());
    EXPECT_EQ(session().failure(), "answers:2: the answers ran out while a command was still asking");
    // Every later ask ends at once, so that a command cannot loop for ever.
    EXPECT_EQ(session().ask("\nPoint: ").kind, qrv::Answer::Kind::End);
}

// The word is matched in either case and with blanks around it, and it leaves the session running,
// unlike answers that run out.
TEST_F(CommandLevel, EscIsItsOwnAnswer) {
    answers({"esc", " ESC "});
    EXPECT_EQ(session().ask("\nPoint: ").kind, qrv::Answer::Kind::Esc);
    EXPECT_EQ(session().ask("\nPoint: ").kind, qrv::Answer::Kind::Esc);
    EXPECT_FALSE(session().failed());
}

TEST_F(CommandLevel, AlertsAreFramedOnTheCommandLineAndRecorded) {
    output();
    acedAlert("Layer name too long");
    EXPECT_EQ(alerts(), (std::vector<std::string>{"Layer name too long"}));
    EXPECT_NE(output().find("| Layer name too long |"), std::string::npos);
}

}  // namespace
