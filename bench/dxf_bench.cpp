// Reading and saving a drawing of many LINE entities.
//
//   dxf_bench [benchmark options]   the drawing from $QRV_BENCH_DXF, or one
//                                   of 100000 lines made in a temporary folder
//   dxf_bench --once IN OUT         one read and save, for measuring peak memory
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "gen_dxf_lines.h"
#include "dxf/drawing.h"

namespace {

const std::filesystem::path& workload() {
    static const std::filesystem::path path = [] {
        if (const char* given = std::getenv("QRV_BENCH_DXF")) return std::filesystem::path(given);
        auto made = std::filesystem::temp_directory_path() / "qrv-bench-100k-lines.dxf";
        if (!std::filesystem::exists(made)) qrv::bench::write_line_drawing(made.string(), 100000);
        return made;
    }();
    return path;
}

std::filesystem::path output() { return std::filesystem::temp_directory_path() / "qrv-bench-out.dxf"; }

void set_bytes(benchmark::State& state) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(workload())));
}

void BM_Read(benchmark::State& state) {
    for (auto _ : state) {
        auto d = qrv::dxf::Drawing::read(workload());
        benchmark::DoNotOptimize(d.get());
    }
    set_bytes(state);
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

void BM_SaveUnchanged(benchmark::State& state) {
    auto d = qrv::dxf::Drawing::read(workload());
    for (auto _ : state) d->save(output());
    set_bytes(state);
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

void BM_ReadAndSave(benchmark::State& state) {
    for (auto _ : state) qrv::dxf::Drawing::read(workload())->save(output());
    set_bytes(state);
}
BENCHMARK(BM_ReadAndSave)->Unit(benchmark::kMillisecond);

// The module's usual work on a big drawing: walk every entity, read its
// groups, add a text for some.
void BM_WalkAndLabel(benchmark::State& state) {
    for (auto _ : state) {
        auto d = qrv::dxf::Drawing::read(workload());
        long n = 0;
        for (auto id = d->first_entity(); id; id = d->next_entity(*id)) {
            if (++n % 100) continue;
            std::string x = "0";
            for (const auto& g : d->groups(*id))
                if (g.code == 10) x = g.value;
            d->append_entity({{0, "TEXT"}, {8, "0"}, {10, x}, {20, "0"}, {30, "0"}, {40, "1"}, {1, "x"}});
        }
        d->save(output());
    }
    set_bytes(state);
}
BENCHMARK(BM_WalkAndLabel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) {
        try {
            qrv::dxf::Drawing::read(argv[2])->save(argv[3]);
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(output());
    return 0;
}
