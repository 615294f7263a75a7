// The module's work per segment, without reading or saving a drawing:
// format_dms (a bearing split into degrees, minutes and seconds) and
// label_segment (the texts of one segment made in a drawing through the host
// interface), with the line table off and on.  Time per segment should stay
// flat however many texts the drawing already holds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/bearing_text.h"
#include "engine/label_params.h"
#include "engine/segment_labeller.h"
#include "dxf/drawing.h"
#include "host/session.h"

namespace {

// Segments as the workload drawings have them: a fifth shorter than the
// line table's 9 m, in every direction.
struct Segment {
    ads_point from;
    ads_point to;
};

std::vector<Segment> survey_segments(std::size_t count) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Segment> segments(count);
    for (Segment& s : segments) {
        const double length = unit(random) < 0.2 ? 2.0 + 7.0 * unit(random) : 9.0 + 111.0 * unit(random);
        const double angle = 2.0 * M_PI * unit(random);
        s.from[0] = 100000.0 + 100000.0 * unit(random);
        s.from[1] = 300000.0 + 100000.0 * unit(random);
        s.from[2] = 0.0;
        s.to[0] = s.from[0] + length * std::cos(angle);
        s.to[1] = s.from[1] + length * std::sin(angle);
        s.to[2] = 0.0;
    }
    return segments;
}

void BM_FormatDms(benchmark::State& state) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> bearing(0.0, 360.0);
    std::vector<double> bearings(4096);
    for (double& b : bearings) b = bearing(random);
    char degrees[25], minutes[5], seconds[5];
    std::size_t i = 0;
    for (auto _ : state) {
        format_dms(bearings[i++ % bearings.size()], 0, degrees, sizeof degrees, minutes, sizeof minutes, seconds,
                   sizeof seconds);
        benchmark::DoNotOptimize(degrees);
        benchmark::DoNotOptimize(seconds);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDms);

// Arg: 1 with the line table on (short segments become a numbered line and
// a table row written through the host's TEXT command).
void BM_LabelSegment(benchmark::State& state) {
    qrv::Session session;
    session.set_echo([](std::string_view) {});
    session.open_drawing(qrv::dxf::Drawing::make_new(std::filesystem::temp_directory_path() / "label-bench.dxf"));
    LabelParams params = default_params();
    params.table_on = static_cast<int>(state.range(0));
    set_engine_params(params);
    const std::vector<Segment> segments = survey_segments(1 << 16);
    std::size_t i = 0;
    for (auto _ : state) {
        const Segment& s = segments[i++ % segments.size()];
        label_segment(s.from, s.to);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LabelSegment)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
