// Drawing a picture of the display part in the NX stand-in: a plate with 1,000 holes cut through
// it (about 200,000 triangles once faceted), fitted and written as a 640 x 480 BMP and JPEG by
// UF_DISP_create_image. Reports the time per picture.
#include "nxBenchSupport.h"
#include "nxstandin/TestQueries.h"
#include "uf_disp.h"
#include "uf_legacy.h"
#include "uf_part.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kHoles = 1000;
constexpr int kSide = 32; // 32 x 32 places, the first 1,000 of them holed
constexpr double kPitch = 10.0;
constexpr double kHoleRadius = 2.0;

NXOpen::Part* holedPlate() {
    NXOpen::Part* part = nxBenchSupport::newPlate(kSide * kPitch, kSide * kPitch);
    const tag_t matrix = nxBenchSupport::identityMatrix();
    for (int i = 0; i < kHoles; ++i) {
        nxBenchSupport::cutHole(part, matrix, (i % kSide + 0.5) * kPitch,
                                (i / kSide + 0.5) * kPitch, kHoleRadius);
    }
    UF_PART_set_display_part(part->Tag());
    uc6432("", 1);
    return part;
}

void BM_DisplayPicture(benchmark::State& state) {
    const int format = static_cast<int>(state.range(0));
    holedPlate();
    const std::string stem =
        (std::filesystem::temp_directory_path() / "nxstandin-bench-picture").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UF_DISP_create_image(stem.c_str(), format, UF_DISP_ORIGINAL));
    }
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
