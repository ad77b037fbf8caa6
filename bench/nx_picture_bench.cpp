// Drawing a picture of the display part in the NX stand-in: a plate with 1,000 holes cut through
// it as one pattern (about 200,000 triangles once faceted), fitted and written as a 640 x 480 BMP
// and JPEG by UF_DISP_create_image. Reports the time per picture and, as "fit_s", the first fit
// (uc6432), which meshes the body once for all its pictures.
#include "nxBenchSupport.h"
#include "nxstandin/TestQueries.h"
#include "uf_disp.h"
#include "uf_legacy.h"
#include "uf_part.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

constexpr int kHoles = 1000;
constexpr double kPitch = 10.0;
constexpr double kHoleRadius = 2.0;

// The plate of 1,000 squares of 10 x 10 with one hole in each, the holes made as one pattern (as
// a converted part gets them), shown and fitted; *fitSeconds gets the time of the fit.
NXOpen::Part* holedPlate(double* fitSeconds) {
    const nxBenchSupport::gridS grid = nxBenchSupport::gridOf(kHoles);
    NXOpen::Part* part = nxBenchSupport::newPlate(grid.columns * kPitch, grid.rows * kPitch);
    NXOpen::Features::Feature* hole = nxBenchSupport::cutHole(
        part, nxBenchSupport::identityMatrix(), kPitch / 2, kPitch / 2, kHoleRadius);
    (void)nxBenchSupport::patternOverGrid(part, hole, grid, kPitch);
    UF_PART_set_display_part(part->Tag());
    const auto start = std::chrono::steady_clock::now();
    uc6432("", 1);
    *fitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return part;
}

void BM_DisplayPicture(benchmark::State& state) {
    const int format = static_cast<int>(state.range(0));
    double fitSeconds = 0;
    holedPlate(&fitSeconds);
    const std::string stem =
        (std::filesystem::temp_directory_path() / "nxstandin-bench-picture").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UF_DISP_create_image(stem.c_str(), format, UF_DISP_ORIGINAL));
    }
    state.counters["fit_s"] = fitSeconds;
    std::error_code error;
    std::filesystem::remove(stem + (format == UF_DISP_BMP ? ".bmp" : ".jpg"), error);
    nxstandin::testctl::resetSession();
}

} // namespace

BENCHMARK(BM_DisplayPicture)
    ->Arg(UF_DISP_BMP)
    ->Arg(UF_DISP_JPEG)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
