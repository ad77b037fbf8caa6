// STL exports: the own writer's bytes and volume for the holed block, an assembly's triangles in
// assembly coordinates, zero-area triangles, a file that cannot be written, the part's faceted
// models left as they were, level-of-detail facets and the option that bypasses them; NX's STL
// creator with no visible body and with the part left unmodified.
#include "vormlib/ugexports.h"

#include "runtime/com/mzComEngine.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_facet.h"
#include "uf_obj.h"
#include "uf_part.h"

#include "kivocat/TestControl.h"
#include "kivocore/kivoTestControls.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "exportFiles.h"
#include "geometryFixture.h"
#include "testSupport.h"

using namespace vormlibTest;

namespace {

namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;

constexpr double kHoledVolume = 40.0 * 20.0 * 10.0 - std::numbers::pi * 25.0 * 10.0;

struct triangleS {
    std::array<float, 3> normal;
    std::array<std::array<float, 3>, 3> vertices;
    uint16_t attribute;
};

struct stlFileS {
    std::string header;
    uint32_t count = 0;
    std::vector<triangleS> triangles;
    size_t size = 0;
};

stlFileS readStl(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stlFileS file;
    file.size = bytes.size();
    if (bytes.size() < 84) {
        return file;
    }
    file.header = bytes.substr(0, 80);
    std::memcpy(&file.count, bytes.data() + 80, 4);
    for (size_t at = 84; at + 50 <= bytes.size(); at += 50) {
        triangleS triangle{};
        std::memcpy(triangle.normal.data(), bytes.data() + at, 12);
        for (size_t v = 0; v < 3; ++v) {
            std::memcpy(triangle.vertices[v].data(), bytes.data() + at + 12 + 12 * v, 12);
        }
        std::memcpy(&triangle.attribute, bytes.data() + at + 48, 2);
        file.triangles.push_back(triangle);
    }
    return file;
}

// The unit normal of the triangle's vertices in their order (right hand).
std::array<double, 3> windingNormal(const triangleS& t) {
    std::array<double, 3> u{};
    std::array<double, 3> w{};
    for (size_t i = 0; i < 3; ++i) {
        u[i] = double(t.vertices[1][i]) - t.vertices[0][i];
        w[i] = double(t.vertices[2][i]) - t.vertices[0][i];
    }
    std::array<double, 3> n{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                            u[0] * w[1] - u[1] * w[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& value : n) {
        value = length > 0 ? value / length : 0.0;
    }
    return n;
}

// Each facet's normal against its vertices: the normal of the right-hand winding a, b, c. With
// the signed volume of the whole, this shows the facets wound outwards.
void expectNormalsFollowTheWinding(const std::vector<triangleS>& triangles) {
    for (const triangleS& t : triangles) {
        const std::array<double, 3> fromVertices = windingNormal(t);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(t.normal[i], fromVertices[i], 1e-4)
                << "triangle " << (&t - &triangles[0]) << ", component " << i;
        }
    }
}

int facetCount(tag_t model) {
    int count = 0;
    int facet = -1;
    while (UF_FACET_cycle_facets(model, &facet) == 0 && facet != -1) {
        ++count;
    }
    return count;
}

std::vector<tag_t> facetedModels(tag_t part) {
    std::vector<tag_t> models;
    tag_t model = NULL_TAG;
    while (UF_OBJ_cycle_objs_in_part(part, UF_faceted_model_type, &model) == 0 &&
           model != NULL_TAG) {
        models.push_back(model);
    }
    return models;
}

class stlExportTest : public geometryTestC {
protected:
    std::vector<warningS> warnings() const { return warningsIn(lines()); }
    bool logged(const std::string& wanted) const {
        const std::vector<lineS> all = lines();
        return std::any_of(all.begin(), all.end(),
                           [&](const lineS& line) { return line.text == wanted; });
    }
    tag_t firstBody() const { return inspect::bodies(workPart()).front().tag; }
};

TEST_F(stlExportTest, theHoledBlockIsWrittenInTheBinaryLayout) {
    holedBlock();
    const std::string out = file("block.stl");
    ASSERT_EQ(putFacetsStl(text(out), workPart()), 1);
    const stlFileS stl = readStl(out);
    ASSERT_GT(stl.count, 12u);
    EXPECT_EQ(stl.size, 84 + 50 * size_t(stl.count));
    EXPECT_EQ(stl.triangles.size(), stl.count);
    const std::string text = "Created by NXOpen";
    EXPECT_EQ(stl.header.substr(0, text.size()), text);
    EXPECT_EQ(stl.header.find_first_not_of('\0', text.size()), std::string::npos);
    for (const triangleS& t : stl.triangles) {
        EXPECT_EQ(t.attribute, 0);
        const double length = std::sqrt(t.normal[0] * t.normal[0] + t.normal[1] * t.normal[1] +
                                        t.normal[2] * t.normal[2]);
        EXPECT_NEAR(length, 1.0, 1e-5);
        // The normal is the one the vertices' order gives (right hand, counter-clockwise seen
        // from outside).
        const std::array<double, 3> fromVertices = windingNormal(t);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(t.normal[i], fromVertices[i], 1e-4)
                << "triangle " << (&t - &stl.triangles[0]);
        }
    }
    EXPECT_NEAR(testSupport::stlVolume(out), kHoledVolume, kHoledVolume * 0.005)
        << "every triangle wound outwards";
    EXPECT_TRUE(facetedModels(workPart()).empty())
        << "the facets made for the export are gone again";
}

TEST_F(stlExportTest, anAssemblysComponentsAreWrittenInAssemblyCoordinates) {
    NXOpen::BasePart* component = newPart("cube.prt");
    testctl::makeBlock(component->Tag(), 10, 10, 10);
    delete component->Save(false, false);
    NXOpen::BasePart* assembly = newPart("asm.prt");
    for (double x : {0.0, 100.0}) {
        NXOpen::PartLoadStatus* status = nullptr;
        assembly->ComponentAssembly()->AddComponent(file("cube.prt"), "", "CUBE", {x, 0, 50},
                                                    NXOpen::Matrix3x3{}, -1, &status);
        delete status;
    }
    const tag_t display = UF_PART_ask_display_part();
    const std::string out = file("asm.stl");
    ASSERT_EQ(putFacetsStl(text(out), assembly->Tag()), 1);
    const stlFileS stl = readStl(out);
    ASSERT_EQ(stl.count, 24u) << "twelve triangles per cube, none of the assembly's own";
    const testSupport::stlBoundsS bounds = testSupport::stlBounds(out);
    EXPECT_EQ(bounds.low, (std::array<double, 3>{0, 0, 50}));
    EXPECT_EQ(bounds.high, (std::array<double, 3>{110, 10, 60}));
    EXPECT_NEAR(testSupport::stlVolume(out), 2000.0, 1e-3) << "wound outwards";
    expectNormalsFollowTheWinding(stl.triangles);
    EXPECT_EQ(UF_PART_ask_display_part(), display) << "the display part is restored";
}

// A component whose part file is gone when the assembly is opened: the others are written and
// the missing one is named in a level-25 warning.
TEST_F(stlExportTest, aComponentWithoutItsPartFileIsNamedAndLeftOut) {
    for (const char* name : {"cube.prt", "gone.prt"}) {
        NXOpen::BasePart* component = newPart(name);
        testctl::makeBlock(component->Tag(), 10, 10, 10);
        delete component->Save(false, false);
    }
    NXOpen::BasePart* assembly = newPart("asm.prt");
    for (const char* name : {"cube.prt", "gone.prt"}) {
        NXOpen::PartLoadStatus* status = nullptr;
        assembly->ComponentAssembly()->AddComponent(file(name), "", "CUBE", {0, 0, 0},
                                                    NXOpen::Matrix3x3{}, -1, &status);
        delete status;
    }
    delete assembly->Save(false, false);
    NXOpen::Session::GetSession()->Parts()->CloseAll(true);
    std::filesystem::remove(file("gone.prt"));
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* reopened =
        NXOpen::Session::GetSession()->Parts()->OpenBase(file("asm.prt"), &status);
    delete status;
    ASSERT_NE(reopened, nullptr);
    markLog();
    const std::string out = file("asm.stl");
    ASSERT_EQ(putFacetsStl(text(out), reopened->Tag()), 1);
    EXPECT_EQ(readStl(out).count, 12u) << "the cube that is there";
    const std::vector<warningS> found = warnings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].level, 25);
    EXPECT_EQ(found[0].source, "STL engine");
    EXPECT_EQ(found[0].message.rfind("Missing part file '", 0), 0u) << found[0].message;
    EXPECT_NE(found[0].message.find("gone.prt"), std::string::npos) << found[0].message;
    EXPECT_NE(found[0].message.find("' referenced in assembly '"), std::string::npos);
}

TEST_F(stlExportTest, aTriangleOfZeroAreaGetsANullNormal) {
    stlFaceListT faces;
    // A model of the block, then one of its facets seen through a matrix that flattens z: the
    // side triangles lose their area.
    testctl::makeBlock(workPart(), 10, 10, 10);
    tag_t model = NULL_TAG;
    ASSERT_EQ(UF_FACET_facet_solid(firstBody(), nullptr, &model), 0);
    mat4x4d flatten = mat4x4d::identity();
    flatten.m[2][2] = 0.0;
    findVerts(model, faces, flatten);
    ASSERT_EQ(faces.count(), 12u);
    int nullNormals = 0;
    for (uint64_t i = 0; i < faces.count(); ++i) {
        const stlFace& face = faces.at(i);
        EXPECT_FALSE(std::isnan(face.normal[0]) || std::isnan(face.normal[1]) ||
                     std::isnan(face.normal[2]));
        if (face.normal[0] == 0.0 && face.normal[1] == 0.0 && face.normal[2] == 0.0) {
            ++nullNormals;
        }
    }
    EXPECT_EQ(nullNormals, 8) << "the four sides' triangles";
}

TEST_F(stlExportTest, aFileThatCannotBeWrittenIsNoExport) {
    holedBlock();
    const std::string blocker = file("plain.txt");
    std::ofstream(blocker) << "a file, not a folder";
    const std::string out = blocker + "/block.stl";
    EXPECT_EQ(putFacetsStl(text(out), workPart()), 0);
    EXPECT_FALSE(std::filesystem::exists(out));
    const std::vector<warningS> expected = {
        {25, "STL engine", "Failed to write to file '" + out + "'"}};
    EXPECT_EQ(warnings(), expected);

    // A part without geometry makes no file at all.
    NXOpen::BasePart* empty = newPart("empty.prt");
    EXPECT_EQ(putFacetsStl(text(file("empty.stl")), empty->Tag()), 0);
    EXPECT_FALSE(std::filesystem::exists(file("empty.stl")));
}

// The file size limit of the process for the life of the object: writes beyond it fail as on
// a full file system (the signal they raise is ignored meanwhile).
class fileSizeLimitC {
public:
    explicit fileSizeLimitC(rlim_t bytes) {
        (void)getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        (void)setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~fileSizeLimitC() {
        (void)setrlimit(RLIMIT_FSIZE, &m_previous);
        (void)std::signal(SIGXFSZ, m_handler);
    }
    fileSizeLimitC(const fileSizeLimitC&) = delete;
    fileSizeLimitC& operator=(const fileSizeLimitC&) = delete;

private:
    rlimit m_previous{};
    void (*m_handler)(int) = SIG_DFL;
};

// A failed export never destroys the last good file: the file system fills up half way, or the
// name is a link out of the folder; either way the file (or the link's destination) keeps its
// bytes and no temporary file stays beside it.
TEST_F(stlExportTest, aFailedExportKeepsTheLastGoodFile) {
    namespace fs = std::filesystem;
    holedBlock();
    const fs::path folder = file("exports");
    fs::create_directory(folder);
    const std::string out = (folder / "block.stl").string();
    ASSERT_EQ(putFacetsStl(text(out), workPart()), 1);
    const std::string good = testSupport::readFileBytes(out);
    ASSERT_GT(good.size(), 4096u);
    {
        const fileSizeLimitC full(4096);
        EXPECT_EQ(putFacetsStl(text(out), workPart()), 0);
    }
    EXPECT_EQ(testSupport::readFileBytes(out), good);

    testSupport::tempFolderC outside;
    const fs::path victim = outside.file("victim.stl");
    ASSERT_TRUE(testSupport::writeFileBytes(victim, "precious"));
    const fs::path linked = folder / "linked.stl";
    fs::create_symlink(victim, linked);
    EXPECT_EQ(putFacetsStl(text(linked.string()), workPart()), 0);
    EXPECT_EQ(testSupport::readFileBytes(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(linked));
    std::vector<std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        entries.push_back(entry.path().filename().string());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"block.stl", "linked.stl"}));
}

class lodFacetsTest : public stlExportTest {
protected:
    void TearDown() override {
        if (m_started) {
            (void)mzComStopEngine();
            reinterpret_cast<kivoTestFrameworkResetFn>(
                kivoCoreTestAccess::symbol("kivoTestFrameworkReset"))();
            kivocat::testctl::reset();
        }
        stlExportTest::TearDown();
    }
    void startCatalogue() {
        ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
        ASSERT_EQ(mzComStartEngine(0), 0U);
        m_started = true;
    }

    bool m_started = false;
};

TEST_F(lodFacetsTest, aVisibleLevelOfDetailModelIsWrittenUnlessNewFacetsAreForced) {
    holedBlock();
    UF_FACET_parameters_t coarse{};
    ASSERT_EQ(UF_FACET_ask_default_parameters(&coarse), 0);
    coarse.specify_surface_tolerance = true;
    coarse.surface_dist_tolerance = 2.0;
    coarse.surface_angular_tolerance = 1.0;
    coarse.specify_parameters = true;
    tag_t lod = NULL_TAG;
    ASSERT_EQ(UF_FACET_facet_solid(firstBody(), &coarse, &lod), 0);
    ASSERT_EQ(UF_OBJ_set_name(lod, "QTR_LOD_LO"), 0);
    tag_t fine = NULL_TAG;
    ASSERT_EQ(UF_FACET_facet_solid(firstBody(), nullptr, &fine), 0);
    const int lodFacets = facetCount(lod);
    const int newFacets = facetCount(fine);
    ASSERT_EQ(UF_OBJ_delete_object(fine), 0);
    ASSERT_NE(lodFacets, newFacets) << "the test needs the two apart";
    const std::vector<tag_t> before = facetedModels(workPart());

    ASSERT_EQ(putFacetsStl(text(file("lod.stl")), workPart()), 1);
    EXPECT_EQ(readStl(file("lod.stl")).count, uint32_t(lodFacets));

    startCatalogue();
    kivocat::testctl::setOption(u"vormnx", u"INTERFACE", u"ForceCreateNew3DPreviews",
                                kivocat::variantC(u"1"));
    ASSERT_EQ(putFacetsStl(text(file("new.stl")), workPart()), 1);
    EXPECT_EQ(readStl(file("new.stl")).count, uint32_t(newFacets));
    EXPECT_EQ(facetedModels(workPart()), before) << "the part keeps exactly its own models";
}

TEST_F(stlExportTest, savePartAsSTLNeedsAVisibleBody) {
    const std::string out = file("none.stl");
    const std::string message = "Failed to create STL file '" + out +
                                "': Found no valid bodies in the model to create facets from.";
    EXPECT_EQ(savePartAsSTL(workPart(), text(out), 0), 0) << "no body";
    EXPECT_TRUE(logged("DisplayMessage:" + message));
    testctl::makeBlock(workPart(), 10, 10, 10);
    ASSERT_EQ(UF_OBJ_set_blank_status(firstBody(), UF_OBJ_BLANKED), 0);
    markLog();
    EXPECT_EQ(savePartAsSTL(workPart(), text(out), 0), 0) << "only a blanked body";
    EXPECT_TRUE(logged("DisplayMessage:" + message));
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(stlExportTest, savePartAsSTLLeavesThePartUnmodified) {
    holedBlock();
    delete part()->Save(false, false);
    ASSERT_FALSE(UF_PART_is_modified(workPart()));
    const std::string out = file("creator.stl");
    EXPECT_EQ(savePartAsSTL(workPart(), text(out), 1), 1);
    const stlFileS stl = readStl(out);
    EXPECT_GT(stl.count, 12u);
    EXPECT_EQ(stl.header.substr(0, 17), "Created by NXOpen");
    EXPECT_FALSE(UF_PART_is_modified(workPart()));
    EXPECT_TRUE(inspect::undoMarks().empty());
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

} // namespace
