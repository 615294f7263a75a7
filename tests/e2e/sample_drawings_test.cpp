// Every sample drawing written by other programs goes through qrv label,
// and ezdxf reads what it saved: labels wherever there are segments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> sample_files() {
    std::vector<fs::path> files;
    for (const fs::path& folder : {fs::path(QRV_SHARED_DIR) / "dxf-samples", fs::path(QRV_SHARED_DIR) / "dxf-samples" / "gdal"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (entry.is_regular_file() && ext == ".dxf") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// For each (original, labelled) pair: whether ezdxf reads each (or why
// not), the labels it sees, and the segments there are to label (lines and
// 2D polylines of model space on layers that are not frozen).
const char* const kCompare = R"(
import sys, ezdxf
def read(path):
    try: return ezdxf.readfile(path), ''
    except Exception as e: return None, str(e).replace(' ', '_') or type(e).__name__
def segments(doc):
    frozen = {layer.dxf.name.lower() for layer in doc.layers if layer.is_frozen()}
    n = 0
    for e in doc.modelspace():
        if e.dxf.get('layer', '0').lower() in frozen: continue
        t = e.dxftype()
        if t in ('LINE', 'LWPOLYLINE') or (t == 'POLYLINE' and e.is_2d_polyline): n += 1
    return n
args = sys.argv[1:]
for original, labelled in zip(args[::2], args[1::2]):
    before, why_before = read(original)
    after, why_after = read(labelled)
    texts = len(after.modelspace().query('TEXT[layer=="Qrv"]')) if after else -1
    todo = segments(before or after) if (before or after) else -1
    print(original.rsplit('/', 1)[-1], why_before or 'read', why_after or 'read', texts, todo)
)";

TEST(SampleDrawings, TakeLabelsAndReadBackInEzdxf) {
    const auto files = sample_files();
    if (files.empty()) GTEST_SKIP() << "no sample drawings beside the project";
    const fs::path dir = fs::temp_directory_path() / ("qrv-samples-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> pairs;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const fs::path out = dir / (file.stem().string() + "-labelled.dxf");
        const auto run = run_qrv({"label", file.string(), "-o", out.string(), "--quiet"}, dir);
        if (run.exit_code != 0) {
            // A file broken on purpose: refused with where it is broken.
            EXPECT_EQ(run.exit_code, 1);
            EXPECT_EQ(run.err.rfind("qrv: " + file.string() + ":", 0), 0u) << run.err;
            pairs.insert(pairs.end(), {file.string(), file.string()});
            continue;
        }
        pairs.insert(pairs.end(), {file.string(), out.string()});
    }
    const auto check = run_python(kCompare, pairs, dir);
    ASSERT_EQ(check.exit_code, 0) << check.err;
    std::istringstream lines(check.out);
    std::string name, before, after;
    long texts = 0, segments = 0, labelled = 0;
    while (lines >> name >> before >> after >> texts >> segments) {
        SCOPED_TRACE(name + ": " + before + " / " + after);
        if (before != "read" && after == before) continue;  // refused by both readers
        // What ezdxf could read (or could but for its missing EOF) it reads
        // after labelling, with labels wherever there is something to label.
        const bool readable = before == "read" || before.find("EOF") != std::string::npos;
        if (readable) {
            EXPECT_EQ(after, "read");
        }
        if (after == "read") {
            EXPECT_EQ(texts > 0, segments > 0) << texts << " labels, " << segments << " to label";
        }
        labelled += texts > 0;
    }
    EXPECT_GT(labelled, 20);
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace qrv::e2e
