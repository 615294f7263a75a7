// qrv label, the everyday job, on DXF files: what it prints and what it saves.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

using qrv::test::circle_groups;
using qrv::test::drawn;
using qrv::test::line_groups;
using qrv::test::lwpolyline_groups;
using qrv::test::polyline_groups;
using Strings = std::vector<std::string>;

class Label : public QrvTest {};

TEST_F(Label, LabelsPolylinesThenLinesAndSavesBesideTheInput) {
    const auto plan = drawing_with("plan.dxf", {line_groups(500, 0, 500, 130), line_groups(600, 0, 600, 140),
                                                lwpolyline_groups({{0, 0, 0}, {0, 100, 0}, {110, 100, 0}, {110, -20, 0}}),
                                                circle_groups(50, 50, 5)});
    const std::string before = read_file(plan);

    const auto run = run_qrv({"label", "plan.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("\nFound 2 LINE\nFound 1 LWPOLYLINE\nFound 0 POLYLINE"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\\33%\r\\67%\r\\100%\r\\100%\r"), std::string::npos) << run.out;

    EXPECT_EQ(text_values(dir() / "plan-labelled.dxf"),
              (Strings{"0%%d00'00\" 100.000", "90%%d00'00\" 110.000", "180%%d00'00\" 120.000",
                       "0%%d00'00\" 130.000", "0%%d00'00\" 140.000"}));
    EXPECT_EQ(read_file(plan), before);  // the input is never written
}

TEST_F(Label, ReadsEveryKindOfSegmentFromTheFile) {
    // Lightweight polylines first (the closed rectangle's three sides, the
    // chord of the half-circle arc), then the line from east to west, then
    // the old-style polylines: nothing for the 3D one, and the spline-fit
    // one between its fitted vertices only.
    drawing_with("shapes.dxf",
                 drawn({{lwpolyline_groups({{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}}, true),
                         lwpolyline_groups({{100, 0, 1}, {200, 0, 0}}), line_groups(400, 0, 300, 0)},
                        polyline_groups(8, {{0, 200, 32}, {0, 300, 32}}),
                        polyline_groups(4, {{500, 0, 16}, {510, 0, 8}, {700, 700, 16}, {510, 100, 8}, {570, 100, 8}})}));

    const auto run = run_qrv({"label", "shapes.dxf", "-o", "out.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("\nFound 1 LINE\nFound 2 LWPOLYLINE\nFound 2 POLYLINE"), std::string::npos) << run.out;
    EXPECT_EQ(text_values(dir() / "out.dxf"),
              (Strings{"90%%d00'00\" 40.000", "0%%d00'00\" 30.000", "270%%d00'00\" 40.000", "90%%d00'00\" 100.000",
                       "270%%d00'00\" 100.000", "0%%d00'00\" 100.000", "90%%d00'00\" 60.000"}));
}

TEST_F(Label, OptionsReachTheDialogAndTheSelection) {
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100), line_groups(1000, 0, 1000, 100)});
    const auto run = run_qrv({"label", "plan.dxf", "-o", "out.dxf", "--tile", "t_decimal=1", "--select",
                              "W -10,-10 10,110"},
                             dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_EQ(text_values(dir() / "out.dxf"), (Strings{"0%%d00'00\" 100.0"}));
}

// The last line of qrv label says what it did, counted from what the
// labelling made, whatever the label type.
TEST_F(Label, EndsWithOneSummaryLine) {
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100), line_groups(500, 0, 500, 20), circle_groups(50, 50, 5)});
    drawing_with("circle.dxf", {circle_groups(50, 50, 5)});
    const struct {
        Strings args;
        std::string summary;
    } cases[] = {
        {{"label", "plan.dxf"}, "Labelled 2 segments, 0 of them in the line table, on layer Qrv; saved plan-labelled.dxf"},
        {{"label", "plan.dxf", "-o", "out.dxf", "--type", "B/D", "--tile", "t_layer=Survey"},
         "Labelled 2 segments, 0 of them in the line table, on layer Survey; saved out.dxf"},
        {{"label", "plan.dxf", "-o", "out.dxf", "--type", "D/"},
         "Labelled 2 segments, 0 of them in the line table, on layer Qrv; saved out.dxf"},
        {{"label", "plan.dxf", "-o", "out.dxf", "--tile", "table_tg=1", "--tile", "t_max=50"},
         "Labelled 2 segments, 1 of them in the line table, on layer Qrv; saved out.dxf"},
        {{"label", "circle.dxf", "-o", "out.dxf"}, "Nothing to label: the selection holds no straight segments; saved out.dxf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        const auto run = run_qrv(c.args, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_TRUE(run.out.ends_with("\n" + c.summary + "\n")) << run.out;
    }
}

// A labelling that stops before its selection (here the registry lacks a
// value, so no settings dialog) has labelled nothing: qrv label must say
// so and save nothing rather than report success.
TEST_F(Label, AnEarlyEndIsAFailureAndNothingIsSaved) {
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    std::ofstream(dir() / "no-database.reg") << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Drovane Software\\velmora]\n"
                                             << "\"Installation folder\"=\"" << QRV_BUILD_DIR << "\"\n"
                                             << "\"Temporary folder\"=\"/tmp\"\n";
    const auto run = run_qrv({"label", "plan.dxf", "-o", "out.dxf", "--registry", "no-database.reg"}, dir());
    EXPECT_NE(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find("Fail read registry [ Database ]"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("nothing saved"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir() / "out.dxf"));
}

TEST_F(Label, ExamplePlanComesOutWholeAndReadable) {
    const auto example = std::filesystem::path(QRV_SOURCE_DIR) / "examples" / "plan.dxf";
    const auto out = dir() / "plan-labelled.dxf";
    const auto run = run_qrv({"label", example.string(), "-o", out.string()}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;

    // Another reader sees every entity of the plan and the labels; the
    // plan's own line table settings numbered its three short segments.
    const auto check = run_program(
        {"/usr/bin/python3", "-c",
         "import sys, ezdxf\n"
         "from ezdxf import recover\n"
         "plan = ezdxf.readfile(sys.argv[1]); out, auditor = recover.readfile(sys.argv[2])\n"
         "assert not auditor.has_errors, [e.message for e in auditor.errors]\n"
         "kept = len(plan.modelspace())\n"
         "texts = [e for e in out.modelspace() if e.dxftype() == 'TEXT']\n"
         "labels = [t for t in texts if t.dxf.layer == 'Qrv']\n"
         "table = [t.dxf.text for t in texts if t.dxf.layer == 'table']\n"
         "print(len(out.modelspace()) - len(labels) - len(table) == kept, len(labels) > 20, table[:2])\n",
         example.string(), out.string()},
        dir());
    ASSERT_EQ(check.exit_code, 0) << check.err;
    EXPECT_EQ(check.out, "True True ['1', '1']\n");
    // The next line number waits for the next run.
    EXPECT_NE(read_file(out).find(",1,512430.000,331929.600,4,9,0,"), std::string::npos);
}

// A binary drawing is read with its reals as numbers, not as texts: its
// labels must be those of the same drawing in text form, to the digit.
TEST_F(Label, ABinaryDrawingTakesTheLabelsOfItsTextForm) {
    const auto example = std::filesystem::path(QRV_SOURCE_DIR) / "examples" / "plan.dxf";
    const auto binary = dir() / "plan-binary.dxf";
    const auto convert = run_program({"/usr/bin/python3", "-c",
                                      "import sys, ezdxf\n"
                                      "ezdxf.readfile(sys.argv[1]).saveas(sys.argv[2], fmt=\"bin\")\n",
                                      example.string(), binary.string()},
                                     dir());
    ASSERT_EQ(convert.exit_code, 0) << convert.err;
    // ezdxf writes the binary form from its own reading of the plan: label
    // that reading in text form too, so that both start alike.
    const auto text = dir() / "plan-text.dxf";
    ASSERT_EQ(run_program({"/usr/bin/python3", "-c", "import sys, ezdxf\nezdxf.readfile(sys.argv[1]).saveas(sys.argv[2])\n",
                           binary.string(), text.string()},
                          dir())
                  .exit_code,
              0);
    for (const auto& drawing : {binary, text}) {
        const auto run = run_qrv({"label", drawing.string(), "--quiet"}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    }
    // Numbers compared as the doubles they are: a binary file holds no
    // spelling of them.
    const auto number = [](const std::string& text) {
        return text.empty() ? std::string("-") : std::to_string(std::bit_cast<std::uint64_t>(std::stod(text)));
    };
    const auto labels = [&](const std::filesystem::path& file) {
        std::vector<std::string> found;
        for (const dxf::GroupList& t : texts_in(file)) {
            found.push_back(value(t, 1) + " @" + number(value(t, 10)) + "," + number(value(t, 20)) + " r" + number(value(t, 50)));
        }
        return found;
    };
    const auto from_binary = labels(dir() / "plan-binary-labelled.dxf");
    EXPECT_GT(from_binary.size(), 20u);
    EXPECT_EQ(from_binary, labels(dir() / "plan-text-labelled.dxf"));
}

}  // namespace
}  // namespace qrv::e2e
