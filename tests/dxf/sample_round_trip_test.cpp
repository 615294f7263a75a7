// Real drawings written by other programs come back byte for byte.
#include <gtest/gtest.h>

#include "dxf_test_files.h"
#include "dxf/drawing.h"

namespace qrv {
namespace {

// Loads each sample drawing and checks what saving gives back, first untouched and then with a
// layer, an application name and a text added. The second test reads every sample twice, so that
// the untouched copy can show which handles were free, and then reads its own saved result again.
// Where ezdxf is installed, the saved files are also handed to a Python script that looks for the
// additions.
TEST(SampleDrawings, SaveUnchangedGivesTheSameBytes) {
    auto samples = test::sample_drawings();
    if (samples.empty()) GTEST_SKIP() << "no sample drawings beside the project";
    for (const auto& path : samples) {
        SCOPED_TRACE(path.filename().string());
        std::unique_ptr<dxf::Drawing> d;
        ASSERT_NO_THROW(d = dxf::Drawing::read(path));
        std::string original = test::file_bytes(path);
        std::string saved = test::saved_bytes(*d);
        EXPECT_EQ(saved.size(), original.size());
        EXPECT_TRUE(saved == original);
    }
}

// What the module adds to a surveyor's drawing, in the groups it hands over.
const dxf::GroupList kLabel = {{0, "TEXT"}, {8, "Labels"}, {10, "10.5"}, {20, "20.25"}, {30, "0.0"}, {40, "1.25"},
                          {1, "S 12%%d34'56\""}, {50, "30.0"}, {72, "1"}, {11, "10.5"}, {21, "20.25"}, {31, "0.0"},
                          {73, "2"}};
// The script in kReadBack looks for this layer name, the application name and the 1000 string
// literally, so a change here must be made there too.
const dxf::GroupList kLayer = {{0, "LAYER"}, {2, "Labels"}, {70, "0"}, {62, "7"}, {6, "Continuous"},
                          {1001, "LABEL_QRV"}, {1000, "1,METER,0.5"}};

// Python: for each pair (original, changed) whether ezdxf reads the changed
// file with the additions; drawings ezdxf cannot read at all are skipped.
const char* const kReadBack = R"(
import sys, ezdxf
for original, changed in zip(sys.argv[1::2], sys.argv[2::2]):
    try:
        doc = ezdxf.readfile(changed)
    except Exception as e:
        try:
            ezdxf.readfile(original)
        except Exception:
            print("SKIP " + changed)
            continue
        print("FAIL %s: %s" % (changed, e))
        continue
    texts = [t for t in doc.modelspace().query("TEXT") if t.dxf.text == "S 12%%d34'56\""]
    ok = len(texts) == 1 and texts[0].dxf.layer == "Labels" and "LABEL_QRV" in doc.appids
    ok = ok and doc.layers.get("Labels").get_xdata("LABEL_QRV") == [(1000, "1,METER,0.5")]
    print(("OK " if ok else "FAIL ") + changed)
)";

TEST(SampleDrawings, TakeALabelLayerAndApplication) {
    auto samples = test::sample_drawings();
    if (samples.empty()) GTEST_SKIP() << "no sample drawings beside the project";
    test::TempDir dir;
    std::vector<std::string> pairs;
    for (const auto& path : samples) {
        SCOPED_TRACE(path.filename().string());
        auto original = dxf::Drawing::read(path);
        auto d = dxf::Drawing::read(path);
        // The extended data of kLayer names LABEL_QRV, and DXF wants such names listed in the
        // APPID table.
        dxf::RecordId app = d->append_table_record("APPID", {{0, "APPID"}, {2, "LABEL_QRV"}, {70, "0"}});
        dxf::RecordId layer = d->append_table_record("LAYER", kLayer);
        dxf::RecordId text = d->append_entity(kLabel);
        for (dxf::RecordId id : {app, layer, text}) {
            std::string handle = d->handle(id);
            // A record without a handle has nothing to look up.
            if (handle.empty()) continue;
            // A handle given to a new record must not belong to anything in the drawing as it was
            // read.
            EXPECT_FALSE(original->find_by_handle(handle)) << "handle " << handle << " was taken";
            EXPECT_EQ(d->find_by_handle(handle), id);
        }
        auto changed = dir / (path.stem().string() + "-labelled.dxf");
        d->save(changed);
        auto again = dxf::Drawing::read(changed);
        EXPECT_EQ(again->version(), original->version());
        // The text was appended, so after reading again it must be the last entity.
        EXPECT_PRED2(test::same_groups, again->groups(*again->last_entity()), d->groups(text));
        // Asked for in lower case although the layer is called Labels: the lookup of names must
        // ignore case.
        auto found = again->find_table_record("LAYER", "labels");
        ASSERT_TRUE(found);
        EXPECT_PRED2(test::same_groups, again->groups(*found), d->groups(layer));
        // Original first, then changed: the script takes the odd arguments as originals and the
        // even ones as changed files.
        pairs.push_back(path.string());
        pairs.push_back(changed.string());
    }
    // Returns instead of skipping, as the checks above have already run.
    if (!test::have_ezdxf()) return;
    auto run = test::run_python(kReadBack, pairs);
    ASSERT_TRUE(run.ok) << run.output;
    // SKIP lines are let through; they stand for samples that ezdxf cannot read even unchanged.
    EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace qrv
