// Inputs that once crashed qrv or made it write what no reader takes, each
// the smallest that showed its fault: answers of white space alone, numbers
// too long for the picture, a drawing out of handles, dialog files that
// nest, expand or include without end.  Every one must end in a clear
// message or in work done right, never in a signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

using qrv::test::line_groups;
using Strings = std::vector<std::string>;

class HostileInput : public QrvTest {
protected:
    // A failed run: ended by itself with status 1 and one line on standard error.
    static void expect_refused(const ProcessResult& run, const std::string& says) {
        ASSERT_FALSE(run.timed_out) << run.out;
        EXPECT_EQ(run.exit_code, 1) << run.err << run.out;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    }

    // An installation folder whose label settings dialog file holds `dcl`.
    std::filesystem::path install_with_dialog(const std::string& name, const std::string& dcl) {
        const auto install = dir() / name;
        std::filesystem::create_directories(install / "dcl");
        write_file(install / "dcl" / "label_qrv.dcl", dcl);
        return install;
    }
};

// A selection line of CR, VT or FF alone passed the trimming of blanks and
// tabs and then held no word: SIGSEGV.  It is an empty line (Enter) now,
// at the selection prompt as everywhere.
TEST_F(HostileInput, AnAnswerOfWhiteSpaceAloneIsEnter) {
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    for (const char* blank : {"\r", "\v", "\f"}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        // The selection ends before anything is selected: nothing to label.
        expect_refused(run_qrv({"label", "plan.dxf", "-o", "out.dxf", "--select", blank}, dir()), "nothing saved");
        EXPECT_FALSE(std::filesystem::exists(dir() / "out.dxf"));
    }

    // A CRLF script converted twice: every line ends in CR CR LF, and the
    // lines that were empty are one CR.  The dialog's Enter (OK) and the
    // selection's end read as typed.
    std::string crlf_twice;
    for (const char* line : {"(c_selqrv \"Auto\")", "", "ALL", ""}) crlf_twice += std::string(line) + "\r\r\n";
    write_file(dir() / "twice.scr", crlf_twice);
    const auto run = run_qrv({"run", "plan.dxf", "twice.scr", "-o", "out.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_EQ(text_values(dir() / "out.dxf"), (Strings{"0%%d00'00\" 100.000"}));
}

// A LINE to 1e49,1e49 needed more than the number buffer, and the picture
// got 450 bytes of the stack.  It is written with an exponent now; numbers
// past what a double holds refuse the picture.
TEST_F(HostileInput, NumbersTooLongForThePictureAreWrittenOrRefused) {
    drawing_with("far.dxf", {line_groups(0, 0, 1e49, 1e49)});
    auto run = run_qrv({"render", "far.dxf", "--svg", "far.svg"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    const std::string svg = read_file(dir() / "far.svg");
    EXPECT_NE(svg.find("x2=\"1e+49\" y2=\"1e+49\""), std::string::npos) << svg;
    for (char c : svg) ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << svg;
    run = run_program({"/usr/bin/python3", "-c", "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])",
                       "far.svg"},
                      dir());
    EXPECT_EQ(run.exit_code, 0) << run.err;

    // Its view spans more than the largest double: infinite.  Neither the
    // picture nor the labelled drawing is written.
    drawing_with("vast.dxf", {line_groups(-1e308, -1e308, 1e308, 1e308)});
    expect_refused(run_qrv({"render", "vast.dxf", "--svg", "vast.svg"}, dir()), "cannot draw the picture vast.svg");
    EXPECT_FALSE(std::filesystem::exists(dir() / "vast.svg"));
    expect_refused(run_qrv({"label", "vast.dxf", "-o", "out.dxf", "--svg", "vast.svg"}, dir()),
                   "cannot draw the picture vast.svg");
    EXPECT_FALSE(std::filesystem::exists(dir() / "vast.svg"));
    EXPECT_FALSE(std::filesystem::exists(dir() / "out.dxf"));
}

// After a LINE with the largest handle, new records got FFFFFFFFFFFFFFFF,
// 0, 1, 2 ...: handles the drawing already held.
TEST_F(HostileInput, ADrawingOutOfHandlesTakesNothingAndIsNotSaved) {
    const auto plan = drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    std::string text = read_file(plan);
    const auto line = text.find("\nLINE\n");
    ASSERT_NE(line, std::string::npos);
    const auto value = text.find("\n  5\n", line) + 5;
    text.replace(value, text.find('\n', value) - value, "FFFFFFFFFFFFFFFE");
    write_file(plan, text);

    expect_refused(run_qrv({"label", "plan.dxf", "-o", "out.dxf"}, dir()), "no handle left");
    EXPECT_FALSE(std::filesystem::exists(dir() / "out.dxf"));
}

struct DialogFault {
    const char* name;
    std::string dcl;
    const char* says;  // on the command line, after "** Dialog file "
};
void PrintTo(const DialogFault& fault, std::ostream* out) { *out << fault.name; }

class HostileDialog : public HostileInput, public ::testing::WithParamInterface<DialogFault> {};

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Each definition twice the one before: 6 s and 726 MB at 20 levels.
std::string doubling(int levels) {
    std::string dcl = "p0 : row { : text { label = \"x\"; } }\n";
    for (int i = 1; i <= levels; ++i)
        dcl += "p" + std::to_string(i) + " : row { p" + std::to_string(i - 1) + "; p" + std::to_string(i - 1) + "; }\n";
    return dcl + "label_qrv_dlg : dialog { p" + std::to_string(levels) + "; ok_cancel; }\n";
}

// Each prototype based on the next one below it: 54 s at 10 000 levels.
std::string chain(int levels) {
    std::string dcl = "label_qrv_dlg : dialog { c" + std::to_string(levels) + "; ok_cancel; }\n";
    for (int i = levels; i > 0; --i) dcl += "c" + std::to_string(i) + " : c" + std::to_string(i - 1) + " { }\n";
    return dcl + "c0 : row { }\n";
}

TEST_P(HostileDialog, IsRefusedAtItsLineAndNothingIsLabelled) {
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    const auto install = install_with_dialog("install", GetParam().dcl);
    const auto run = run_qrv({"label", "plan.dxf", "-o", "out.dxf", "--install", install.string()}, dir(),
                             std::chrono::seconds(20));
    expect_refused(run, "nothing saved");
    EXPECT_NE(run.out.find(std::string("** Dialog file ") + (install / "dcl" / "label_qrv.dcl").string() + ":" +
                           GetParam().says),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(std::filesystem::exists(dir() / "out.dxf"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileDialog,
    ::testing::Values(
        // 20 000 nested clusters overflowed the stack.
        DialogFault{"Nesting", "d : dialog {\n" + repeated(": row {\n", 20000) + repeated("}\n", 20001),
                    "65: tiles nested more than 64 deep"},
        DialogFault{"Doubling", doubling(30), "12: more than 5000 tiles in one dialog or prototype"},
        DialogFault{"LongChain", chain(100), "64: tiles nested or based on one another more than 64 deep"},
        // Read until the memory ran out.
        DialogFault{"Device", "@include \"/dev/zero\"\n", "1: cannot read /dev/zero: it is not a regular file"}),
    [](const ::testing::TestParamInfo<DialogFault>& info) { return std::string(info.param.name); });

// A file including the next twice, 25 levels deep, was read 2^25 times
// (over 60 s).  Each file is read once: the dialog opens at once.
TEST_F(HostileInput, AFileIncludedManyTimesIsReadOnce) {
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    const auto install = install_with_dialog(
        "install", "@include \"f0.dcl\"\n" + read_file(std::filesystem::path(QRV_SOURCE_DIR) / "dcl" / "label_qrv.dcl"));
    for (int i = 0; i <= 25; ++i) {
        const std::string next = "f" + std::to_string(i + 1) + ".dcl";
        write_file(install / "dcl" / ("f" + std::to_string(i) + ".dcl"),
                   (i < 25 ? "@include \"" + next + "\"\n@include \"" + next + "\"\n" : "") + "q" + std::to_string(i) +
                       " : row { }\n");
    }
    const auto run = run_qrv({"label", "plan.dxf", "-o", "out.dxf", "--install", install.string()}, dir(),
                             std::chrono::seconds(20));
    ASSERT_FALSE(run.timed_out);
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_EQ(text_values(dir() / "out.dxf"), (Strings{"0%%d00'00\" 100.000"}));
}

// The usage text said that nothing is saved when the run fails, but a SAVE
// line before the failure has written its file, and it stays.
TEST_F(HostileInput, ASaveBeforeAFailureStaysAndTheUsageTextSaysSo) {
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    script("save-then-fail.scr", {"SAVE early.dxf", "FROB"});
    expect_refused(run_qrv({"run", "plan.dxf", "save-then-fail.scr", "-o", "out.dxf"}, dir()),
                   "save-then-fail.scr:2: unknown command: FROB");
    EXPECT_TRUE(std::filesystem::exists(dir() / "early.dxf"));
    EXPECT_FALSE(std::filesystem::exists(dir() / "out.dxf"));

    const auto help = run_qrv({"--help"}, dir());
    EXPECT_EQ(help.out.find("Nothing is saved when the run fails"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("a SAVE line that a script ran before\nthe failure has written its file"),
              std::string::npos)
        << help.out;
}

}  // namespace
}  // namespace qrv::e2e
