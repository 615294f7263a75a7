// Drawings written by another DXF program (ezdxf) come back unchanged, and
// what the host adds to them is read back by it as written.
#include <gtest/gtest.h>

#include <memory>

#include "dxf_test_files.h"
#include "dxf/drawing.h"

namespace qrv {
namespace {

// These names do double duty: ezdxf.new takes them as versions, and the script names its files
// after them, so R12 becomes R12.dxf. A version added here must be added to kFiles too, or its
// drawing is written but not tested.
const std::vector<std::string> kVersions = {"R12", "R2000", "R2004", "R2010", "R2018"};
// Binary files: one-byte group codes (R12) and two-byte ones, flags (290)
// in one byte (R2018).
const std::vector<std::string> kFiles = {"R12",     "R2000",     "R2004",    "R2010",
                                         "R2018",   "R12-bin",   "R2000-bin", "R2018-bin"};

// Lines, light and old-style polylines, circles, texts; frozen, locked and
// off layers; a style with a fixed height; xdata on a layer.
const char* const kWriteDrawings = R"(
import sys, ezdxf
from ezdxf.enums import TextEntityAlignment
out = sys.argv[1]
for ver in sys.argv[2:]:
    doc = ezdxf.new(ver)
    msp = doc.modelspace()
    doc.layers.new("Frozen").freeze()
    doc.layers.new("Locked").lock()
    doc.layers.new("Off").off()
    doc.styles.new("Fixed", dxfattribs={"font": "txt", "height": 2.5})
    doc.appids.new("SURVEY")
    doc.layers.get("Frozen").set_xdata("SURVEY", [(1000, "kept"), (1040, 1.5)])
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "Locked"})
    if ver != "R12":
        msp.add_lwpolyline([(0, 0), (5, 0), (5, 5)], close=True)
    msp.add_polyline2d([(0, 0), (1, 1), (2, 0)])
    msp.add_circle((3, 3), 1.5, dxfattribs={"layer": "Off"})
    msp.add_text("N 45%%d", dxfattribs={"height": 2.5, "style": "Fixed"}).set_placement(
        (1, 2), align=TextEntityAlignment.MIDDLE_CENTER)
    doc.saveas(f"{out}/{ver}.dxf")
    if ver in ("R12", "R2000", "R2018"):
        doc.saveas(f"{out}/{ver}-bin.dxf", fmt="bin")
)";

// Reads each original and changed drawing back; prints "OK name" or
// "FAIL name: why" for each.
const char* const kCheckAdded = R"(
import sys, ezdxf
from collections import Counter
def handles_of(path):
    lines = open(path, encoding="cp1252", errors="replace").read().splitlines()
    found, seed, prev, record = [], None, None, None
    for i in range(0, len(lines) - 1, 2):
        code, value = int(lines[i]), lines[i + 1].strip()
        if code == 0:
            record = value
        if code == 5 and prev == "$HANDSEED":
            seed = int(value, 16)
        elif code == (105 if record == "DIMSTYLE" else 5):
            found.append(value.upper())
        prev = value if code == 9 else None
    return found, seed
def check(original, changed):
    old, doc = ezdxf.readfile(original), ezdxf.readfile(changed)
    auditor = doc.audit()
    if auditor.has_errors:
        return "audit: " + "; ".join(e.message for e in auditor.errors)
    if "LABEL_QRV" not in doc.appids:
        return "no APPID LABEL_QRV"
    layer = doc.layers.get("Velmora_temp")
    if layer.color != 7 or layer.is_frozen() or layer.is_locked():
        return "layer properties"
    if layer.get_xdata("LABEL_QRV") != [(1000, "1,METER,0.5")]:
        return "layer xdata %r" % (layer.get_xdata("LABEL_QRV"),)
    if doc.layers.get("Frozen").get_xdata("SURVEY") != [(1000, "kept"), (1040, 1.5)]:
        return "xdata of an old layer lost"
    texts = [t for t in doc.modelspace().query("TEXT") if t.dxf.text == "S 12%%d34'56\""]
    if len(texts) != 1:
        return "the new text: %d found" % len(texts)
    t = texts[0].dxf
    want = dict(layer="Velmora_temp", height=1.25, rotation=30.0, style="Fixed", halign=1, valign=2, width=0.8)
    for key, value in want.items():
        if t.get(key) != value:
            return "text %s is %r" % (key, t.get(key))
    if tuple(t.align_point)[:2] != (10.5, 20.25):
        return "text align point %r" % (t.align_point,)
    count = lambda d: Counter(e.dxftype() for e in d.modelspace())
    if count(doc) - count(old) != Counter({"TEXT": 1}) or count(old) - count(doc):
        return "entities %r -> %r" % (count(old), count(doc))
    if open(changed, "rb").read(18) == b"AutoCAD Binary DXF":
        return None
    found, seed = handles_of(changed)
    if len(found) != len(set(found)):
        return "duplicate handles"
    if seed is not None and seed <= max(int(h, 16) for h in found):
        return "$HANDSEED not past the handles"
    return None
for original, changed in zip(sys.argv[1::2], sys.argv[2::2]):
    why = check(original, changed)
    print(("FAIL %s: %s" % (changed, why)) if why else ("OK " + changed))
)";

// The drawings are written once for the whole suite, since starting Python is slow, and the tests
// share the folder. They leave the originals alone and save under other names, so the order of the
// tests does not matter.
class EzdxfDrawings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaves dir_ null, which SetUp takes as the sign to skip each test.
        if (!test::have_ezdxf()) return;
        dir_ = new test::TempDir;
        // The script takes the output folder first and the versions after it.
        std::vector<std::string> args{dir_->path().string()};
        args.insert(args.end(), kVersions.begin(), kVersions.end());
        auto run = test::run_python(kWriteDrawings, args);
        ASSERT_TRUE(run.ok) << run.output;
    }
    static void TearDownTestSuite() {
        // Deleting removes the folder with all drawings in it; when ezdxf was missing the pointer
        // is null and this does nothing.
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        // Skipping here keeps the test bodies, which dereference dir_ unchecked, from running
        // without a folder.
        if (!dir_) GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    }
    // Takes a name from kFiles without its extension: R2000-bin gives R2000-bin.dxf in the shared
    // folder.
    static std::filesystem::path file(const std::string& version) { return *dir_ / (version + ".dxf"); }

    static test::TempDir* dir_;
};

test::TempDir* EzdxfDrawings::dir_ = nullptr;

// Covers text and binary files alike, as kFiles holds both.
TEST_F(EzdxfDrawings, SaveUnchangedGivesTheSameBytes) {
    for (const auto& version : kFiles) {
        SCOPED_TRACE(version);
        auto d = dxf::Drawing::read(file(version));
        // EXPECT_TRUE on the comparison keeps a failure from printing two whole drawings, some of
        // them binary; SCOPED_TRACE tells which file it was.
        EXPECT_TRUE(test::saved_bytes(*d) == test::file_bytes(file(version)));
    }
}

// Adds the same three records to every file, saves each beside its original, then has one Python
// run compare all the pairs.
TEST_F(EzdxfDrawings, AddedLayerAppidAndTextReadBackAsWritten) {
    std::vector<std::string> args;
    for (const auto& version : kFiles) {
        auto d = dxf::Drawing::read(file(version));
        // The layer's xdata below names this application in its 1001 group, so the APPID record
        // must exist for the audit to pass.
        d->append_table_record("APPID", {{0, "APPID"}, {2, "LABEL_QRV"}, {70, "0"}});
        d->append_table_record("LAYER", {{0, "LAYER"}, {2, "Velmora_temp"}, {70, "0"}, {62, "7"}, {6, "Continuous"},
                                         {1001, "LABEL_QRV"}, {1000, "1,METER,0.5"}});
        // The values are repeated in kCheckAdded and must be changed in both places. Groups 72 and
        // 73 come back as halign 1 and valign 2, group 41 as width 0.8, and 11 and 21 as the align
        // point (10.5, 20.25). The style Fixed is the one kWriteDrawings made.
        d->append_entity({{0, "TEXT"}, {8, "Velmora_temp"}, {10, "10.5"}, {20, "20.25"}, {30, "0.0"}, {40, "1.25"},
                          {1, "S 12%%d34'56\""}, {50, "30.0"}, {41, "0.8"}, {7, "Fixed"}, {72, "1"},
                          {11, "10.5"}, {21, "20.25"}, {31, "0.0"}, {73, "2"}});
        auto changed = *dir_ / (version + "-added.dxf");
        d->save(changed);
        // Original and changed go in as neighbours, because the script takes its arguments two by
        // two: eight files make sixteen arguments.
        args.push_back(file(version).string());
        args.push_back(changed.string());
    }
    auto run = test::run_python(kCheckAdded, args);
    // This tells only that the script ran to its end. A drawing that fails a check prints FAIL and
    // the script still exits with 0, so the output is searched as well.
    ASSERT_TRUE(run.ok) << run.output;
    EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
    for (const auto& version : kFiles) {
        // Asks for an OK line for each file by name, so a drawing the script passed over cannot
        // count as a success.
        EXPECT_NE(run.output.find("OK " + (*dir_ / (version + "-added.dxf")).string()), std::string::npos) << run.output;
    }
}

// Here no other program wrote the base: header, tables and entities all come from the host, and
// ezdxf judges the whole file.
TEST_F(EzdxfDrawings, NewDrawingWithAdditionsPassesTheAudit) {
    // The path lies in the shared folder, so the save to d->path() below is removed with the rest.
    auto d = dxf::Drawing::make_new(*dir_ / "new.dxf");
    d->append_table_record("APPID", {{0, "APPID"}, {2, "LABEL_QRV"}, {70, "0"}});
    d->append_table_record("LAYER", {{0, "LAYER"}, {2, "Labels"}, {70, "0"}, {62, "3"}, {6, "Continuous"},
                                     {1001, "LABEL_QRV"}, {1000, "settings"}});
    d->append_entity({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "5"}, {21, "5"}, {31, "0"}});
    // Group 90 gives the number of vertices and must agree with the pairs of 10 and 20 that
    // follow, two here; 70 with 1 closes the polyline.
    d->append_entity({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}});
    d->append_entity({{0, "CIRCLE"}, {8, "Labels"}, {10, "1"}, {20, "1"}, {30, "0"}, {40, "2"}});
    d->append_entity({{0, "TEXT"}, {8, "Labels"}, {10, "1"}, {20, "1"}, {30, "0"}, {40, "2.5"}, {1, "12.345"},
                      {50, "90.0"}, {7, "Standard"}, {72, "1"}, {11, "1"}, {21, "1"}, {31, "0"}, {73, "2"}});
    d->save(d->path());
    // The audit reads the file from disk, so it must come after the save.
    auto audit = test::ezdxf_audit(d->path());
    EXPECT_TRUE(audit.ok) << audit.output;
}

}  // namespace
}  // namespace qrv
