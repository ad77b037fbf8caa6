// The STL files of the examples as a mesh checker reads them: `nxhost convert --export stl` of
// every model of examples/ from a working folder of its own, each STL file read back as its
// triangles. No triangle has zero area (two corners that coincide or three on one line, such as
// the mesher leaves at a cone's apex) or a normal of zero, and the mesh is closed: every edge is
// met as often in one direction as in the other.
#include "mainJobRun.h"

#include "exportFiles.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

using stlCornerT = std::array<float, 3>;

std::array<double, 3> cornerDifference(const stlCornerT& a, const stlCornerT& b) {
    return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}

// Twice the triangle's area, from the corners as the file holds them.
double facetDoubleArea(const testSupport::stlFacetS& facet) {
    const std::array<double, 3> u = cornerDifference(facet.corners[1], facet.corners[0]);
    const std::array<double, 3> v = cornerDifference(facet.corners[2], facet.corners[0]);
    const double x = u[1] * v[2] - u[2] * v[1];
    const double y = u[2] * v[0] - u[0] * v[2];
    const double z = u[0] * v[1] - u[1] * v[0];
    return std::sqrt(x * x + y * y + z * z);
}

double vectorLength(const std::array<float, 3>& v) {
    return std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
}

// The edges met in one direction but not as often in the other.
size_t unpairedMeshEdges(const std::vector<testSupport::stlFacetS>& facets) {
    std::map<std::pair<stlCornerT, stlCornerT>, int> met; // directed edge -> times
    for (const testSupport::stlFacetS& facet : facets) {
        for (size_t k = 0; k < 3; ++k) {
            ++met[{facet.corners[k], facet.corners[(k + 1) % 3]}];
        }
    }
    size_t unpaired = 0;
    for (const auto& [edge, times] : met) {
        const auto reverse = met.find({edge.second, edge.first});
        unpaired += reverse == met.end() || reverse->second != times ? 1 : 0;
    }
    return unpaired;
}

TEST(exampleMeshes, everyExamplesStlHasNoFacetOfZeroAreaAndIsClosed) {
    testSupport::tempFolderC work;
    fs::create_directories(work.file("models"));
    fs::create_directories(work.file("tmp"));
    size_t models = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(VORMNX_EXAMPLES)) {
        if (entry.path().extension() == ".kv3") {
            fs::copy_file(entry.path(), work.file("models") / entry.path().filename());
            ++models;
        }
    }
    ASSERT_GT(models, 0U);
    const mainJob::hostRunS run =
        mainJob::runNxhost(work.path(), "convert models/*.kv3 --target out --export stl",
                           {{"TEMP", work.file("tmp").string()}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.file("out"))) {
        if (entry.path().extension() != ".stl") {
            continue;
        }
        ++files;
        const std::string name = entry.path().filename().string();
        const std::vector<testSupport::stlFacetS> facets = testSupport::stlFacets(entry.path());
        ASSERT_FALSE(facets.empty()) << name;
        size_t flat = 0;
        size_t withoutNormal = 0;
        for (const testSupport::stlFacetS& facet : facets) {
            flat += facetDoubleArea(facet) > 0 ? 0 : 1;
            withoutNormal += std::fabs(vectorLength(facet.normal) - 1.0) < 1e-3 ? 0 : 1;
        }
        EXPECT_EQ(flat, 0U) << name << ": facets of zero area";
        EXPECT_EQ(withoutNormal, 0U) << name << ": facets whose normal is not a unit vector";
        EXPECT_EQ(unpairedMeshEdges(facets), 0U) << name << ": edges not shared by two facets";
    }
    EXPECT_EQ(files, models) << run.output;
}

} // namespace
