// Drawings as users have them (written by converters, instruments and other
// programs): labelled by qrv and read back by ezdxf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

using Strings = std::vector<std::string>;

// What ezdxf reads back from a labelled drawing: its TEXT entities on the
// label layer, and whether it has what every drawing has.
const char* const kReadBack = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
texts = [t.dxf.text for t in doc.modelspace().query('TEXT[layer=="Qrv"]')]
has = [doc.layers.has_entry('0'), doc.styles.has_entry('Standard'), doc.linetypes.has_entry('Continuous'),
       doc.appids.has_entry('ACAD'), doc.appids.has_entry('LABEL_QRV')]
print(doc.dxfversion, len(texts), texts[0] if texts else '', all(has))
)";

const std::string kLine = dxf_text({"0 LINE", "8 0", "10 0.0", "20 0.0", "30 0.0", "11 0.0", "21 100.0", "31 0.0"});
const std::string kEnd = dxf_text({"0 ENDSEC", "0 EOF"});

struct UserDrawing {
    const char* name;
    std::string text;
    const char* version;  // as ezdxf reads the labelled drawing
};

const UserDrawing kUserDrawings[] = {
    {"an ENTITIES section alone", dxf_text({"0 SECTION", "2 ENTITIES"}) + kLine + kEnd, "AC1009"},
    // As GDAL's test files: records with handles and subclass markers, but
    // no HEADER, so that readers take it as R12.
    {"no HEADER, records in the newer form",
     dxf_text({"0 SECTION", "2 TABLES", "0 TABLE", "2 STYLE", "0 STYLE", "5 11", "100 AcDbSymbolTableRecord",
               "100 AcDbTextStyleTableRecord", "2 Standard", "70 0", "40 0.0", "41 1.0", "50 0.0", "71 0", "42 2.5",
               "3 arial.ttf", "4", "0 ENDTAB", "0 ENDSEC", "0 SECTION", "2 ENTITIES", "0 LINE", "5 2A",
               "100 AcDbEntity", "8 0", "100 AcDbLine", "10 0.0", "20 0.0", "30 0.0", "11 0.0", "21 100.0", "31 0.0"}) +
         kEnd,
     "AC1009"},
    {"R2000 without a STYLE table",
     dxf_text({"0 SECTION", "2 HEADER", "9 $ACADVER", "1 AC1015", "9 $HANDSEED", "5 30", "0 ENDSEC", "0 SECTION",
               "2 TABLES", "0 TABLE", "2 LAYER", "5 2", "330 0", "100 AcDbSymbolTable", "70 1", "0 LAYER", "5 10",
               "330 2", "100 AcDbSymbolTableRecord", "100 AcDbLayerTableRecord", "2 0", "70 0", "62 7",
               "6 Continuous", "0 ENDTAB", "0 ENDSEC", "0 SECTION", "2 ENTITIES", "0 LINE", "5 2A", "330 1F",
               "100 AcDbEntity", "8 0", "100 AcDbLine", "10 0.0", "20 0.0", "30 0.0", "11 0.0", "21 100.0",
               "31 0.0"}) +
         kEnd,
     "AC1015"},
};

class UserDrawings : public QrvTest {};

TEST_F(UserDrawings, TakeLabelsThatOtherReadersRead) {
    for (const UserDrawing& drawing : kUserDrawings) {
        SCOPED_TRACE(drawing.name);
        write_file(dir() / "in.dxf", drawing.text);
        const auto run = run_qrv({"label", "in.dxf", "-o", "out.dxf"}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_EQ(text_values(dir() / "out.dxf"), Strings{"0%%d00'00\" 100.000"});
        const auto check = run_python(kReadBack, {"out.dxf"}, dir());
        EXPECT_EQ(check.out, std::string(drawing.version) + " 1 0%%d00'00\" 100.000 True\n") << check.err;
        // A drawing readers take as R12 gets no record in the newer form:
        // the markers in it are the ones it was read with.
        // The same with the line table, whose texts the host's TEXT command
        // writes (making a HEADER for the current layer it sets).
        const auto table = run_qrv({"label", "in.dxf", "-o", "table.dxf", "--tile", "table_tg=1", "--tile", "t_max=500"}, dir());
        ASSERT_EQ(table.exit_code, 0) << table.err << table.out;
        const auto table_check = run_python(kReadBack, {"table.dxf"}, dir());
        EXPECT_EQ(table_check.out, std::string(drawing.version) + " 0  True\n") << table_check.err;
        if (std::string(drawing.version) == "AC1009") {
            auto markers = [](const std::string& text) {
                std::size_t count = 0;
                for (auto at = text.find("\n100\n"); at != std::string::npos; at = text.find("\n100\n", at + 1)) ++count;
                return count;
            };
            EXPECT_EQ(markers(read_file(dir() / "out.dxf")), markers(drawing.text));
            EXPECT_EQ(markers(read_file(dir() / "table.dxf")), markers(drawing.text));
        }
    }
}

TEST_F(UserDrawings, UnchangedSaveGivesTheFileBack) {
    const Strings nothing{"; nothing done"};
    for (const UserDrawing& drawing : kUserDrawings) {
        SCOPED_TRACE(drawing.name);
        write_file(dir() / "in.dxf", drawing.text);
        const auto run = run_qrv({"run", "in.dxf", script("none.scr", nothing).string(), "-o", "out.dxf"}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_TRUE(read_file(dir() / "out.dxf") == drawing.text);
    }
}

TEST_F(UserDrawings, MissingFinalEofIsReadWithAWarningAndSavedWhole) {
    const std::string text = dxf_text({"0 SECTION", "2 ENTITIES"}) + kLine + dxf_text({"0 ENDSEC"});
    write_file(dir() / "in.dxf", text);

    const auto run = run_qrv({"label", "in.dxf", "-o", "out.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("Warning: in.dxf: the file has no final 0 EOF"), std::string::npos) << run.out;
    const std::string out = read_file(dir() / "out.dxf");
    EXPECT_TRUE(out.ends_with("  0\nENDSEC\n  0\nEOF\n"));
    const auto check = run_python(kReadBack, {"out.dxf"}, dir());
    EXPECT_EQ(check.out, "AC1009 1 0%%d00'00\" 100.000 True\n") << check.err;

    // Unchanged, it is saved as it was read, with the EOF it lacked.
    const auto unchanged = run_qrv({"run", "in.dxf", script("none.scr", {";"}).string(), "-o", "same.dxf"}, dir());
    ASSERT_EQ(unchanged.exit_code, 0) << unchanged.err;
    EXPECT_EQ(read_file(dir() / "same.dxf"), text + "  0\nEOF\n");
}

TEST_F(UserDrawings, RefusedFilesNameWhatIsWrongWhereItIs) {
    struct Broken {
        const char* name;
        std::string text;
        const char* words;
    };
    const Broken broken[] = {
        {"a section with no name", dxf_text({"0 SECTION", "2 ENTITIES"}) + kLine + dxf_text({"0 ENDSEC", "0 SECTION", "0 EOF"}),
         "in.dxf:25: the SECTION at line 23 has no name (no group 2 after it): line 25 holds group 0 \"EOF\""},
        {"a section cut short", dxf_text({"0 SECTION", "2 ENTITIES"}) + kLine, "ends inside section ENTITIES"},
    };
    for (const Broken& file : broken) {
        SCOPED_TRACE(file.name);
        write_file(dir() / "in.dxf", file.text);
        const auto run = run_qrv({"label", "in.dxf", "-o", "out.dxf"}, dir());
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.err.find(file.words), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir() / "out.dxf"));
    }
}

// Objects of paper space, and objects on a frozen layer, are not what ALL,
// a window or a pick takes; a handle still names any of them.
TEST_F(UserDrawings, SelectionsTakeModelSpaceOnThawedLayers) {
    const std::string text =
        dxf_text({"0 SECTION", "2 TABLES", "0 TABLE", "2 LAYER", "70 2", "0 LAYER", "2 0", "70 0", "62 7",
                  "6 CONTINUOUS", "0 LAYER", "2 Frozen", "70 1", "62 7", "6 CONTINUOUS", "0 ENDTAB", "0 ENDSEC",
                  "0 SECTION", "2 ENTITIES", "0 LINE", "5 A1", "8 0", "10 0.0", "20 0.0", "11 0.0", "21 100.0",
                  "0 LINE", "5 A2", "8 0", "67 1", "10 10.0", "20 0.0", "11 10.0", "21 200.0", "0 LINE", "5 A3",
                  "8 Frozen", "10 20.0", "20 0.0", "11 20.0", "21 300.0"}) +
        kEnd;
    write_file(dir() / "in.dxf", text);
    const struct {
        Strings select;
        Strings labels;
    } cases[] = {
        {{"ALL"}, {"0%%d00'00\" 100.000"}},
        {{"C -50,-50 50,350"}, {"0%%d00'00\" 100.000"}},
        {{"20,150"}, {}},
        {{"10,150"}, {}},
        {{"H A2 A3"}, {"0%%d00'00\" 200.000", "0%%d00'00\" 300.000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select.front());
        std::filesystem::remove(dir() / "out.dxf");
        std::vector<std::string> args{"label", "in.dxf", "-o", "out.dxf"};
        for (const auto& line : c.select) args.insert(args.end(), {"--select", line});
        const auto run = run_qrv(args, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_EQ(text_values(dir() / "out.dxf"), c.labels);
        if (c.labels.empty()) {
            EXPECT_NE(run.out.find("\n0 found"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find("Nothing to label"), std::string::npos) << run.out;
        }
    }
}

// A lightweight polyline and an old-style one drawn mirrored (extrusion
// 0,0,-1): their vertices are in their own plane, x turned round; and one in
// an upright plane (extrusion 1,0,0) at elevation 500, whose x runs north
// at world x 500.  The labels must lie beside the lines as drawn, with the
// world's bearings.
TEST_F(UserDrawings, PolylinesInTheirOwnPlaneAreLabelledWhereTheyAreDrawn) {
    const std::string text =
        dxf_text({"0 SECTION", "2 ENTITIES", "0 LWPOLYLINE", "8 0", "90 2", "70 0", "10 -100.0", "20 0.0",
                  "10 -100.0", "20 50.0", "210 0.0", "220 0.0", "230 -1.0", "0 LWPOLYLINE", "8 0", "90 2",
                  "70 0", "38 500.0", "10 0.0", "20 0.0", "10 40.0", "20 0.0", "210 1.0", "220 0.0", "230 0.0",
                  "0 POLYLINE", "8 0", "66 1", "10 0.0",
                  "20 0.0", "30 0.0", "70 0", "210 0.0", "220 0.0", "230 -1.0", "0 VERTEX", "8 0", "10 -200.0",
                  "20 0.0", "30 0.0", "70 0", "0 VERTEX", "8 0", "10 -230.0", "20 0.0", "30 0.0", "70 0",
                  "0 SEQEND", "8 0"}) +
        kEnd;
    write_file(dir() / "in.dxf", text);
    const auto run = run_qrv({"label", "in.dxf", "-o", "out.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    // World: north along x = 100, north along x = 500, east from 200 to 230.
    EXPECT_EQ(text_values(dir() / "out.dxf"),
              (Strings{"0%%d00'00\" 50.000", "0%%d00'00\" 40.000", "90%%d00'00\" 30.000"}));
    for (const auto& label : texts_in(dir() / "out.dxf")) {
        const double x = std::stod(value(label, 11));
        const double y = std::stod(value(label, 21));
        const bool beside_first = std::abs(x - 100) < 5 && y > 0 && y < 50;
        const bool beside_upright = std::abs(x - 500) < 5 && y > 0 && y < 40;
        const bool beside_last = x > 200 && x < 230 && std::abs(y) < 5;
        EXPECT_TRUE(beside_first || beside_upright || beside_last) << x << "," << y;
    }
}

}  // namespace
}  // namespace qrv::e2e
