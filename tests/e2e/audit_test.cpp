// qrv audit on drawings labelled by qrv label and then edited by another
// program (ezdxf), as plans are: what it finds, one finding at a time, and
// what --fix leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

using qrv::test::line_groups;
using qrv::test::lwpolyline_groups;
using Strings = std::vector<std::string>;

const char* const kPython = "/usr/bin/python3";

// The edits of a surveyor after labelling, by handle-free geometry.
const char* const kEdit = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def line_from(x, y):
    return next(e for e in msp.query("LINE") if tuple(e.dxf.start)[:2] == (x, y))
line_from(200, 0).dxf.end = (200.5, 125)        # a corner moved
msp.delete_entity(line_from(300, 0))            # a line deleted
msp.add_line((700, 0), (700, 60))               # a line added
for t in list(msp.query("TEXT")):               # one line labelled twice
    if t.dxf.layer == "Qrv" and abs(t.dxf.align_point[0] - 450) < 1e-9:
        msp.add_entity(t.copy())
short = line_from(600, 0)                        # a short side of the line table moved
short.dxf.start, short.dxf.end = (600, 300), (605, 300)
doc.saveas(sys.argv[2])
)";

// Each finding of the JSON report with the place of its entity's first
// point and its label's text read back from the drawing by handle, so that
// the handles are checked as well as the texts.
const char* const kFindings = R"(import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
report = json.load(open(sys.argv[2]))
def start(handle):
    if handle is None: return "-"
    e = doc.entitydb[handle]
    p = e.dxf.start if e.dxftype() == "LINE" else e.get_points()[0]
    return "%g,%g" % (p[0], p[1])
for f in report["findings"]:
    label = doc.entitydb[f["label"]].dxf.text if f["label"] and f["kind"] != "table" else "-"
    print("|".join([f["kind"], start(f["entity"]), str(f["segment"]), f["found"] or "-", f["expected"] or "-", label]))
print(" ".join("%s=%d" % kv for kv in report["counts"].items()))
)";

// The TEXT entities as layer|text|x|y lines, sorted, to compare drawings.
const char* const kTexts = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
rows = ["%s|%s|%.6f|%.6f" % (t.dxf.layer, t.dxf.text, t.dxf.align_point[0], t.dxf.align_point[1])
        for t in doc.modelspace().query("TEXT")]
print("\n".join(sorted(rows)))
)";

// The drawing without its labels: what qrv label starts from.
const char* const kStrip = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for t in list(doc.modelspace().query("TEXT")): doc.modelspace().delete_entity(t)
doc.saveas(sys.argv[2])
)";

class Audit : public QrvTest {
protected:
    std::string python(const char* code, const Strings& args) {
        const auto file = script("check.py", {code});
        Strings argv{kPython, file.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto run = run_program(argv, dir());
        EXPECT_EQ(run.exit_code, 0) << run.err;
        return run.out;
    }
    void label(const std::string& in, const std::string& out) {
        const auto run = run_qrv({"label", in, "-o", out, "--tile", "table_tg=1"}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    }
    static Strings lines(const std::string& text) {
        Strings out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        return out;
    }
};

TEST_F(Audit, FindsEachEditAndTheFixLabelsLikeAFreshRun) {
    // A lot (closed, so its closing side is left unlabelled), four lines,
    // the last one short enough for the line table.
    drawing_with("plan.dxf", {lwpolyline_groups({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, true),
                              line_groups(200, 0, 200, 120), line_groups(300, 0, 300, 80),
                              line_groups(400, 0, 500, 0), line_groups(600, 0, 605, 0)});
    label("plan.dxf", "labelled.dxf");
    const auto clean = run_qrv({"audit", "labelled.dxf"}, dir());
    EXPECT_EQ(clean.exit_code, 0) << clean.out << clean.err;
    python(kEdit, {"labelled.dxf", "edited.dxf"});

    const auto run = run_qrv({"audit", "edited.dxf", "--json", "findings.json", "--svg", "findings.svg"}, dir());
    EXPECT_EQ(run.exit_code, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("audit: 7 segments, 4 ok; errors: 1 stale, 2 missing, 2 orphan, 1 table; "
                           "warnings: 1 duplicate, 0 overlap, 1 closing\n"),
              std::string::npos)
        << run.out;
    // The moved corner's label is stale; the moved short side has lost its
    // number (now beside nothing) and its row (its number on no segment)
    // and is missing, like the added line; the deleted line's label is an
    // orphan; the copied label a duplicate.
    EXPECT_EQ(lines(python(kFindings, {"edited.dxf", "findings.json"})),
              (Strings{"stale|200,0|0|0%%d00'00\" 120.000|0%%d13'50\" 125.001|0%%d00'00\" 120.000",
                       "missing|600,300|0|-|90%%d00'00\" 5.000|-",
                       "missing|700,0|0|-|0%%d00'00\" 60.000|-",
                       "orphan|-|None|0%%d00'00\" 80.000|-|0%%d00'00\" 80.000",
                       "orphan|-|None|1|-|1",
                       "table|-|None|1 90%%d00'00\" 5.000|-|-",
                       "duplicate|400,0|0|90%%d00'00\" 100.000|-|90%%d00'00\" 100.000",
                       "closing|0,0|3|-|180%%d00'00\" 100.000|-",
                       "ok=4 stale=1 missing=2 orphan=2 table=1 duplicate=1 overlap=0 closing=1"}));
    const std::string svg = read_file(dir() / "findings.svg");
    EXPECT_NE(svg.find("stale (1)"), std::string::npos);
    EXPECT_NE(svg.find("closing (1), warning"), std::string::npos);

    const auto fix = run_qrv({"audit", "edited.dxf", "--fix", "-o", "fixed.dxf"}, dir());
    EXPECT_EQ(fix.exit_code, 0) << fix.out << fix.err;
    EXPECT_NE(fix.out.find("fixed: 4 entities labelled again, 8 texts taken out; saved to fixed.dxf\n"), std::string::npos)
        << fix.out;
    const auto again = run_qrv({"audit", "fixed.dxf"}, dir());
    EXPECT_EQ(again.exit_code, 0) << again.out;
    EXPECT_NE(again.out.find("audit: 7 segments, 7 ok; errors: 0 stale, 0 missing, 0 orphan, 0 table; "
                             "warnings: 0 duplicate, 0 overlap, 1 closing\n"),
              std::string::npos)
        << again.out;

    // Every text is what qrv label writes on the same geometry, the line
    // table going on from where the drawing's settings left it.
    python(kStrip, {"edited.dxf", "bare.dxf"});
    label("bare.dxf", "fresh.dxf");
    EXPECT_EQ(python(kTexts, {"fixed.dxf"}), python(kTexts, {"fresh.dxf"}));

    // Nothing else changed: the entities that are not texts, and the labels
    // of the lot, keep their handles and groups.
    const auto unchanged = [](const std::filesystem::path& file) {
        auto drawing = dxf::Drawing::read(file);
        std::vector<dxf::GroupList> kept;
        for (auto id = drawing->first_entity(); id; id = drawing->next_entity(*id)) {
            const dxf::GroupList groups = drawing->groups(*id);
            const bool lot_label = drawing->type(*id) == "TEXT" && value(groups, 8) == "Qrv" &&
                                   (value(groups, 1) == "90%%d00'00\" 100.000" && value(groups, 11).rfind("50", 0) == 0);
            if (drawing->type(*id) != "TEXT" || lot_label) kept.push_back(groups);
        }
        return kept;
    };
    EXPECT_EQ(unchanged(dir() / "fixed.dxf"), unchanged(dir() / "edited.dxf"));
}

TEST_F(Audit, TheExamplePlanHasNoErrors) {
    label(std::string(QRV_SOURCE_DIR) + "/examples/plan.dxf", "plan-labelled.dxf");
    const auto run = run_qrv({"audit", "plan-labelled.dxf"}, dir());
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("settings: stored in the drawing, labels on layer \"Qrv\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("29 ok; errors: 0 stale, 0 missing, 0 orphan, 0 table;"), std::string::npos) << run.out;
}

TEST_F(Audit, EveryLabelFormTheModuleWritesCounts) {
    // Two lots sharing a side drawn the opposite way in each, so that it
    // carries a label for each lot, and a side short enough for the table.
    drawing_with("plan.dxf", {lwpolyline_groups({{0, 0, 0}, {0, 60, 0}, {40, 60, 0}, {40, 0, 0}, {0, 0, 0}}),
                              lwpolyline_groups({{40, 0, 0}, {40, 60, 0}, {90, 60, 0}, {90, 0, 0}, {40, 0, 0}}),
                              line_groups(200, 0, 205, 0)});
    const std::vector<Strings> forms{{},
                                     {"--tile", "auto_spc_tg=1"},
                                     {"--tile", "table_tg=1", "--tile", "kord_tg=1"},
                                     {"--type", "B/D", "--tile", "auto_spc_tg=1"},
                                     {"--type", "D/B"},
                                     {"--type", "DB/"},
                                     {"--type", "/BD", "--tile", "auto_spc_tg=1"},
                                     {"--type", "B/"},
                                     {"--type", "/D"}};
    for (const Strings& form : forms) {
        Strings args{"label", "plan.dxf", "-o", "labelled.dxf"};
        args.insert(args.end(), form.begin(), form.end());
        ASSERT_EQ(run_qrv(args, dir()).exit_code, 0);
        const auto run = run_qrv({"audit", "labelled.dxf"}, dir());
        const std::string what = form.empty() ? "Auto" : form[1];
        EXPECT_EQ(run.exit_code, 0) << what << run.out;
        EXPECT_NE(run.out.find("audit: 9 segments, 9 ok; errors: 0 stale, 0 missing, 0 orphan, 0 table; "
                               "warnings: 0 duplicate, "),
                  std::string::npos)
            << what << run.out;
    }
}

TEST_F(Audit, WarningsFailOnlyWithStrict) {
    drawing_with("lot.dxf", {lwpolyline_groups({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, true)});
    label("lot.dxf", "labelled.dxf");
    EXPECT_EQ(run_qrv({"audit", "labelled.dxf"}, dir()).exit_code, 0);
    EXPECT_EQ(run_qrv({"audit", "labelled.dxf", "--strict"}, dir()).exit_code, 1);
}

TEST_F(Audit, UnlabelledDrawingSaysItHoldsNoSettings) {
    drawing_with("bare.dxf", {line_groups(0, 0, 0, 100)});
    const auto run = run_qrv({"audit", "bare.dxf"}, dir());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.out.find("settings: none stored in the drawing, the module's defaults (labels on layer \"Qrv\")\n"
                           "missing entity "),
              std::string::npos)
        << run.out;
}

TEST_F(Audit, BadCommandLines) {
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    const std::vector<Strings> cases{{"audit"},
                                     {"audit", "plan.dxf", "--fix"},
                                     {"audit", "plan.dxf", "-o", "out.dxf"},
                                     {"audit", "plan.dxf", "--tile", "t_decimal=2"},
                                     {"audit", "plan.dxf", "--json"}};
    for (const Strings& args : cases) {
        const auto run = run_qrv(args, dir());
        EXPECT_EQ(run.exit_code, 2) << args.back() << run.err;
        EXPECT_NE(run.err.find("qrv: "), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir() / "out.dxf"));
    const auto missing = run_qrv({"audit", "nowhere.dxf"}, dir());
    EXPECT_EQ(missing.exit_code, 1);
}

}  // namespace
}  // namespace qrv::e2e
