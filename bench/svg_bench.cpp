// Writing the picture of a plan of N straight segments (as LINE entities
// and ten-vertex lightweight polylines), bare or labelled with two
// middle-justified texts per segment as the labeller writes them.  The time
// per segment should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "dxf/drawing.h"
#include "render/collect.h"
#include "render/emit.h"
#include "render/svg.h"

namespace {

// Builds a synthetic plan in memory and times turning it into a picture, first as a whole and then
// as its two halves, collecting shapes and writing the document. Each benchmark builds its own
// drawing before its timed loop, so construction is not measured. Coordinates enter the drawing as
// text with six decimals, as group values of a DXF file would.
std::string number(double value) { return std::to_string(value); }

// With 72 = 4 the alignment point 11/21 places the text, so it repeats the insertion point 10/20.
// Rotation is in degrees.
qrv::dxf::GroupList label(double x, double y, double rotation, const char* text) {
    return {{0, "TEXT"},  {8, "LABEL"}, {1, text},           {10, number(x)}, {20, number(y)},
            {30, "0"},    {40, "2.5"},  {41, "0.8"},         {50, number(rotation)}, {72, "4"},
            {7, "Standard"}, {11, number(x)}, {21, number(y)}, {31, "0"}};
}

std::unique_ptr<qrv::dxf::Drawing> labelled_plan(std::int64_t segments, bool labelled = true) {
    auto drawing = qrv::dxf::Drawing::make_new("svg-bench.dxf");
    // The fixed seed gives the same plan on every run, and since labels draw no random numbers,
    // the bare and labelled plans share their geometry.
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> length(9.0, 120.0), turn(0.0, 360.0);
    double x = 150000.0, y = 350000.0;
    std::int64_t made = 0;
    auto labels_for = [&](double x1, double y1, double x2, double y2) {
        if (!labelled) return;
        const double along = std::atan2(y2 - y1, x2 - x1) * 180.0 / 3.14159265358979;
        drawing->append_entity(label((x1 + x2) / 2, (y1 + y2) / 2 + 1.5, along, "123%%d45'30\""));
        drawing->append_entity(label((x1 + x2) / 2, (y1 + y2) / 2 - 1.5, along, "45.678"));
    };
    while (made < segments) {
        // A polyline adds nine segments and leaves made odd, so a LINE follows and makes it even
        // again: each ten segments are one polyline and one LINE. 10000 segments give 1000 of
        // each; a remainder under nine becomes lines only.
        if (made % 2 == 0 && segments - made >= 9) {
            qrv::dxf::GroupList polyline = {{0, "LWPOLYLINE"}, {8, "PLAN"}, {90, "10"}, {70, "0"}};
            double px = x, py = y;
            for (int vertex = 0; vertex < 10; ++vertex) {
                polyline.push_back({10, number(px)});
                polyline.push_back({20, number(py)});
                const double step = length(random), angle = turn(random) * 3.14159265358979 / 180.0;
                // Ten vertices bound nine segments, so the last pass only moves the point on. The
                // next entity therefore starts one step beyond the polyline's end.
                if (vertex < 9) labels_for(px, py, px + step * std::cos(angle), py + step * std::sin(angle));
                px += step * std::cos(angle);
                py += step * std::sin(angle);
            }
            // Appended after its labels, so those come first in the drawing.
            drawing->append_entity(std::move(polyline));
            made += 9;
            x = px, y = py;
        } else {
            const double step = length(random), angle = turn(random) * 3.14159265358979 / 180.0;
            const double x2 = x + step * std::cos(angle), y2 = y + step * std::sin(angle);
            drawing->append_entity({{0, "LINE"}, {8, "PLAN"}, {10, number(x)}, {20, number(y)}, {30, "0"},
                                    {11, number(x2)}, {21, number(y2)}, {31, "0"}});
            labels_for(x, y, x2, y2);
            x = x2, y = y2;
            ++made;
        }
    }
    return drawing;
}

// Arguments: segments, and 1 for a labelled plan (two texts a segment).
void BM_WriteSvg(benchmark::State& state) {
    const auto drawing = labelled_plan(state.range(0), state.range(1) != 0);
    const auto file = std::filesystem::temp_directory_path() / "qrv-svg-bench.svg";
    for (auto _ : state) qrv::render::write_svg(*drawing, file);
    // Counting segments, not runs, makes the rates for different N comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Each pass overwrites the same file, so this is the size of one picture; it must be read
    // before the file is removed.
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    std::filesystem::remove(file);
}
BENCHMARK(BM_WriteSvg)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

// The two halves of the work: reading the shapes out of the drawing, and
// writing the document.
void BM_CollectShapes(benchmark::State& state) {
    const auto drawing = labelled_plan(state.range(0));
    // Nothing else uses the result, so without DoNotOptimize the compiler could drop work.
    for (auto _ : state) benchmark::DoNotOptimize(qrv::render::collect_picture(*drawing));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectShapes)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteDocument(benchmark::State& state) {
    const auto drawing = labelled_plan(state.range(0));
    // Collected once outside the loop, so only the writing is timed.
    const auto picture = qrv::render::collect_picture(*drawing);
    const auto view = qrv::render::fit_view(picture.extents);
    std::ostringstream document;
    for (auto _ : state) {
        // Emptied on each pass; otherwise the text of earlier passes would stay in the stream and
        // its memory would keep growing.
        document.str({});
        qrv::render::write_svg_document(picture, view, document);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteDocument)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
