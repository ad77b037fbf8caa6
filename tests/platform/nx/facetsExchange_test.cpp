// Facets and file exchange on a block with a through hole: the facet walk and its geometry, the
// association with the body, undo and the part file; the binary STL layout and its import; a
// STEP export read back with the same volume and written alike twice; an assembly's STL and STEP
// with the members at their placements, read back as an assembly of named components in their
// colours; the JT and Parasolid placeholders and the blank preview
// images; the facets of a perforated plate within the chord and closed.
#include "nxModelFixture.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/DexManager.h"
#include "NXOpen/FacetedBody.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/PvtransManager.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_disp.h"
#include "uf_facet.h"
#include "uf_legacy.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_ps.h"
#include "uf_undo.h"

#include "nxQueries.h"
#include "stepFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string contents(const std::string& path) {
    return testSupport::readFileBytes(path);
}

// Copying the bytes allows an offset that is not aligned for T, as in a file of 50-byte records.
// The caller must make sure that at + sizeof(T) stays within bytes; a count at offset 80 needs at
// least 84.
template <class T> T readLE(const std::string& bytes, size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value); // the machine is little-endian too
    return value;
}

// This is the dot product of a with the cross product of b and c. A sixth of it is the signed
// volume of the tetrahedron from the origin to the triangle a, b, c, so the sum over a closed
// surface with its triangles turned outwards is the volume inside.
double det3(const float a[3], const float b[3], const float c[3]) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
           a[2] * (b[0] * c[1] - b[1] * c[0]);
}

} // namespace

// These tests turn a block with a through hole into facets or files and measure what comes back.
// The facets are walked through the C functions; STL files are decoded byte by byte, and STEP
// files are imported again or read by a separate reader. Volume is the common measure: within half
// a per cent for facets, which cut the curved wall short, and within a millionth for STEP, which
// keeps the exact shape. Tests that place the part in an assembly save it first, because a
// component is added by its file path.
class facetsAndExchange : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        m_body = holedBlock();
    }

    tag_t facet(tag_t solid) {
        tag_t model = NULL_TAG;
        // Null parameters ask for the default tolerances. The function returns a value and so
        // cannot use ASSERT; after a failure the caller receives NULL_TAG.
        EXPECT_EQ(UF_FACET_facet_solid(solid, nullptr, &model), 0);
        return model;
    }

    /* The facet ids of the model in the walk's order. */
    static std::vector<int> walk(tag_t model) {
        std::vector<int> ids;
        int id = -1;
        while (UF_FACET_cycle_facets(model, &id) == 0 && id != -1) {
            ids.push_back(id);
        }
        return ids;
    }

    // This adds up the signed tetrahedra between the origin and each facet. The corners (1,0,0),
    // (0,1,0), (0,0,1) give a determinant of 1 and so a volume of 1/6. Facets turned the wrong way
    // subtract and missing ones leave a gap, so the sum comes out right only for a closed and
    // consistently turned surface.
    static double enclosedVolume(tag_t model) {
        double volume = 0;
        for (int id : walk(model)) {
            int n = 0;
            double v[3][3];
            EXPECT_EQ(UF_FACET_ask_vertices_of_facet(model, id, &n, v), 0);
            EXPECT_EQ(n, 3);
            volume += (v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) -
                       v[0][1] * (v[1][0] * v[2][2] - v[1][2] * v[2][0]) +
                       v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0])) /
                      6.0;
        }
        return volume;
    }

    // Without from, the fixture's own part is exported. A refused export leaves as an exception
    // from Commit, which the test of refused exports relies on, and the holder still destroys the
    // creator.
    void exportStep(const std::string& output, const std::string& mask = "1-256",
                    const std::string& settings = "", NXOpen::Part* from = nullptr) {
        NXOpen::StepCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
        destroyAtExitC<NXOpen::StepCreator> destroy{creator};
        creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
        creator->SetInputFile((from != nullptr ? from : part())->FullPath());
        creator->SetOutputFile(output);
        creator->SetSettingsFile(settings);
        creator->SetLayerMask(mask);
        creator->ObjectTypes()->SetSolids(true);
        creator->SetFileSaveFlag(false);
        creator->SetProcessHoldFlag(true);
        creator->Commit();
    }

    /* The STEP file imported into a new millimetre part "reader.prt" (the work part then). */
    NXOpen::Part* importIntoReader(const std::string& step) {
        auto* reader = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
            file("reader.prt"), NXOpen::BasePart::UnitsMillimeters));
        // The importer below puts its solids into the work part, so the reader has to become the
        // work part before the commit.
        EXPECT_EQ(UF_ASSEM_set_work_part(reader->Tag()), 0);
        NXOpen::Step214Importer* importer =
            NXOpen::Session::GetSession()->DexManager()->CreateStep214Importer();
        destroyAtExitC<NXOpen::Step214Importer> destroy{importer};
        importer->SetInputFile(step);
        importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionWorkPart);
        importer->ObjectTypes()->SetSolids(true);
        EXPECT_NE(importer->Commit(), nullptr);
        return reader;
    }

    tag_t m_body = NULL_TAG;
};

TEST_F(facetsAndExchange, facetWalkCoversTheBodyOnceFaceByFace) {
    tag_t model = facet(m_body);
    int type = 0;
    // The start value differs from the expected 0, so the check shows that the call wrote it.
    int subtype = -1;
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(model, &type, &subtype), 0);
    EXPECT_EQ(type, UF_faceted_model_type);
    EXPECT_EQ(subtype, 0);
    int maxVerts = 0;
    ASSERT_EQ(UF_FACET_ask_max_facet_verts(model, &maxVerts), 0);
    EXPECT_EQ(maxVerts, 3);

    std::vector<int> all = walk(model);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), 0);
    // Handing in the last id must succeed and give -1, so the end of a walk is not an error.
    int after = all.back();
    ASSERT_EQ(UF_FACET_cycle_facets(model, &after), 0);
    EXPECT_EQ(after, -1) << "the walk ends at -1";
    EXPECT_NEAR(enclosedVolume(model), kHoledBlockVolume, kHoledBlockVolume * 0.005);

    // Face by face: every facet once, and each normal a unit vector on the facet's outer side.
    std::vector<int> seen;
    for (NXOpen::Face* face : firstBody()->GetFaces()) {
        // The start value is neither a valid id nor the -1 that stands for no face, so the check
        // below depends on what the call wrote.
        int faceId = -2;
        ASSERT_EQ(UF_FACET_ask_face_id_of_solid_face(model, face->Tag(), &faceId), 0);
        ASSERT_GE(faceId, 0);
        for (int id = -1; UF_FACET_cycle_facets_in_face(model, faceId, &id) == 0 && id >= 0;) {
            seen.push_back(id);
            int n = 0;
            double v[3][3];
            double normals[3][3];
            ASSERT_EQ(UF_FACET_ask_vertices_of_facet(model, id, &n, v), 0);
            ASSERT_EQ(UF_FACET_ask_normals_of_facet(model, id, &n, normals), 0);
            double e1[3];
            double e2[3];
            for (int k = 0; k < 3; ++k) {
                e1[k] = v[1][k] - v[0][k];
                e2[k] = v[2][k] - v[0][k];
            }
            // The cross product of two sides, taken in corner order, points to the facet's outer
            // side. On the hole's wall the corner normals follow the cylinder and differ from this
            // flat one, so the test asks only for a positive dot product.
            const double flat[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                    e1[0] * e2[1] - e1[1] * e2[0]};
            for (const double* normal : normals) {
                EXPECT_NEAR(std::hypot(normal[0], normal[1], normal[2]), 1.0, 1e-9);
                EXPECT_GT(normal[0] * flat[0] + normal[1] * flat[1] + normal[2] * flat[2], 0.0);
            }
        }
    }
    // Faces come in an order of their own, so the collected ids are sorted first. The walk's list
    // is not sorted, so equality also requires that the walk runs in rising order, and that no
    // facet is missing or belongs to two faces.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, all);
}

TEST_F(facetsAndExchange, modelFollowsItsBodyUntilDissociated) {
    tag_t model = facet(firstBody()->GetFaces().at(0)->Tag()); // a face stands for its body
    tag_t solid = NULL_TAG;
    ASSERT_EQ(UF_FACET_ask_available_solid(model, &solid), 0);
    EXPECT_EQ(solid, m_body);
    int count = 0;
    tag_t* models = nullptr;
    // The array is allocated for the caller, who frees it. When no model is left, the second query
    // gives a count of 0 and a null pointer, so there is nothing to free, which the final
    // allocation count confirms.
    ASSERT_EQ(UF_FACET_ask_models_of_solid(m_body, &count, &models), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(models[0], model);
    UF_free(models);

    ASSERT_EQ(UF_FACET_disassoc_from_solid(model), 0);
    ASSERT_EQ(UF_FACET_ask_available_solid(model, &solid), 0);
    EXPECT_EQ(solid, NULL_TAG);
    ASSERT_EQ(UF_FACET_ask_models_of_solid(m_body, &count, &models), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(models, nullptr);
    EXPECT_FALSE(walk(model).empty()) << "the model keeps its facets";
    // Starting from 0, which would be a valid id, shows that the query writes -1 for a null face
    // and still returns success.
    int faceId = 0;
    ASSERT_EQ(UF_FACET_ask_face_id_of_solid_face(model, NULL_TAG, &faceId), 0);
    EXPECT_EQ(faceId, -1);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

TEST_F(facetsAndExchange, undoRemovesAModelMadeAfterTheMark) {
    UF_UNDO_mark_id_t mark = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &mark), 0);
    tag_t model = facet(m_body);
    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, nullptr), 0);
    // The tag is still held here after its object is gone, and asking for its status is how the
    // test learns that. The body was made before the mark and so stays alive.
    EXPECT_NE(UF_OBJ_ask_status(model), UF_OBJ_ALIVE);
    EXPECT_EQ(UF_OBJ_ask_status(m_body), UF_OBJ_ALIVE);
}

TEST_F(facetsAndExchange, modelIsKeptInThePartFile) {
    tag_t model = facet(m_body);
    // The count is taken while the part is still open; after the close, the test goes on with the
    // reopened part and its objects.
    size_t facets = walk(model).size();
    // Save hands back a status object that the caller must delete. Without this save the close
    // would drop the facet model.
    delete part()->Save(false, false);
    ASSERT_EQ(UF_PART_close(part()->Tag(), 1, 1), 0);
    auto* reopened = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(file("model.prt"), nullptr));
    ASSERT_NE(reopened, nullptr);
    std::vector<NXOpen::FacetedBody*> bodies = reopened->FacetedBodies()->ToArray();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(static_cast<size_t>(bodies[0]->NumberOfFacets()), facets);
    tag_t solid = NULL_TAG;
    ASSERT_EQ(UF_FACET_ask_available_solid(bodies[0]->Tag(), &solid), 0);
    EXPECT_EQ(solid, reopened->Bodies()->ToArray().at(0)->Tag());
}

TEST_F(facetsAndExchange, stlExportHasTheBinaryLayoutAndImportsBack) {
    const std::string path = file("block.stl");
    {
        NXOpen::StlCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStlCreator();
        destroyAtExitC<NXOpen::StlCreator> destroy{creator};
        creator->SetAutoNormalGen(true);
        creator->SetHeaderInfo("Created by NXOpen");
        creator->SetOutputFile(path);
        creator->SetOutputType(NXOpen::StlCreator::OutputTypesBinary);
        creator->ExportSelectionBlock()->Add(part()->Bodies()->ToArray());
        // An export makes no object in the part, so a successful commit returns null.
        EXPECT_EQ(creator->Commit(), nullptr);
    }
    std::string bytes = contents(path);
    ASSERT_GE(bytes.size(), 84u);
    EXPECT_EQ(bytes.substr(0, 17), "Created by NXOpen");
    // The text takes 17 bytes and zeros fill the other 63, which makes the 80-byte header of a
    // binary STL. The facet count follows at 80 and the records start at 84.
    EXPECT_EQ(bytes.substr(17, 63), std::string(63, '\0'));
    uint32_t count = readLE<uint32_t>(bytes, 80);
    ASSERT_GT(count, 0u);
    // Each record takes 50 bytes: 12 for the normal, 36 for three corners and 2 for the attribute.
    // Twelve facets would make 84 + 600 = 684 bytes. Asserting the size first keeps the reads in
    // the loop within the data.
    ASSERT_EQ(bytes.size(), 84u + 50u * count);
    double volume = 0;
    for (uint32_t t = 0; t < count; ++t) {
        size_t at = 84 + 50 * size_t{t};
        float v[3][3];
        // The offset of 12 skips the normal, so the volume depends on the corners and their order
        // alone.
        std::memcpy(v, bytes.data() + at + 12, sizeof v);
        volume += det3(v[0], v[1], v[2]) / 6.0;
        EXPECT_EQ(readLE<uint16_t>(bytes, at + 48), 0u);
    }
    EXPECT_NEAR(volume, kHoledBlockVolume, kHoledBlockVolume * 0.005);

    NXOpen::STLImportBuilder* import = part()->FacetedBodies()->CreateSTLImportBuilder();
    destroyAtExitC<NXOpen::STLImportBuilder> destroy{import};
    import->SetFile(path);
    import->SetAngularTolerance(NXOpen::STLImportBuilder::AngularToleranceTypeMedium);
    import->SetSTLFileUnits(NXOpen::STLImportBuilder::FileUnitsMillimeters);
    import->SetShowInformationWindow(false);
    auto* imported = dynamic_cast<NXOpen::FacetedBody*>(import->Commit());
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(imported->NumberOfFacets()), count);
    int type = 0;
    int subtype = 0;
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(imported->Tag(), &type, &subtype), 0);
    // An imported faceted body has another subtype than the 0 of a model faceted from a solid.
    EXPECT_EQ(subtype, 3);
}

TEST_F(facetsAndExchange, stepExportReadsBackWithTheSameVolume) {
    const std::string first = file("first.stp");
    const std::string second = file("second.stp");
    // The same part goes out under two names, so equal bytes also mean that the output's name does
    // not get into the file.
    exportStep(first);
    exportStep(second);
    std::string bytes = contents(first);
    EXPECT_NE(bytes.find("ISO-10303-21"), std::string::npos);
    EXPECT_EQ(bytes, contents(second)) << "the same part gives the same file";

    NXOpen::Step214Importer* importer =
        NXOpen::Session::GetSession()->DexManager()->CreateStep214Importer();
    destroyAtExitC<NXOpen::Step214Importer> destroy{importer};
    importer->SetInputFile(first);
    importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionWorkPart);
    importer->ObjectTypes()->SetSolids(true);
    importer->SetFlattenAssembly(true);
    importer->SetProcessHoldFlag(true);
    ASSERT_NE(importer->Commit(), nullptr);
    std::vector<nxstandin::inspect::bodyInfoC> bodies = nxstandin::inspect::bodies(part()->Tag());
    // The part now holds the original block and the imported copy, which comes second.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NEAR(bodies[1].volume, kHoledBlockVolume, kHoledBlockVolume * 1e-6);
    EXPECT_EQ(bodies[1].faceCount, 7);
    EXPECT_EQ(nxstandin::inspect::features(part()->Tag()).back().type, "BREP");
}

// A 100 x 100 x 5 plate with a 3 x 3 grid of diameter 20 holes at pitch 25: planar faces with
// many holes in them, and holes wide enough that the chord, not the angle, sets their facets.
class perforatedPlateFacets : public nxModelTest {
protected:
    // The holes stand at 25, 50 and 75, so neighbouring walls are 25 - 2 * 10 = 5 apart and the
    // outer ones 15 from the plate's edge. A radius of 12.5 or more would make the circles meet,
    // and a section whose loops meet is refused.
    static constexpr double kSide = 100;
    static constexpr double kThickness = 5;
    static constexpr double kRadius = 10;
    static constexpr int kHolesPerRow = 3;
    static constexpr double kPitch = 25;

    void SetUp() override {
        nxModelTest::SetUp();
        nxstandin::testctl::makeBlock(part()->Tag(), kSide, kSide, kThickness);
        extrudeC holes;
        // All nine circles go into one section, so a single cut makes all the holes.
        for (const std::array<double, 2>& centre : centres()) {
            holes.curves.push_back(circle({centre[0], centre[1], 0}, kRadius));
        }
        // The plate lies between z = 0 and 5, and the cut goes 1 beyond it on both sides, so no
        // end of the tool falls in a face of the plate.
        holes.start = "-1";
        holes.end = "6";
        holes.boolean = Boolean::BooleanTypeSubtract;
        holes.targets = {firstBody()};
        extrude(holes);
    }

    static std::vector<std::array<double, 2>> centres() {
        std::vector<std::array<double, 2>> out;
        for (int i = 1; i <= kHolesPerRow; ++i) {
            for (int j = 1; j <= kHolesPerRow; ++j) {
                out.push_back({kPitch * i, kPitch * j});
            }
        }
        return out;
    }

    /* The hole nearest to the point, and how far the point lies inside it from its wall
       (negative outside). */
    static std::pair<size_t, double> nearestHole(const std::array<double, 3>& point) {
        const std::vector<std::array<double, 2>> all = centres();
        // The start depth is below any that occurs here, so the first hole always replaces it; on
        // a tie the earlier hole stays. The point (35, 25) is 10 from the hole at (25, 25), depth
        // 0, and 15 from the one at (50, 25), depth -5, so the result is hole 0 at depth 0. The z
        // coordinate plays no part.
        std::pair<size_t, double> nearest{0, -1e30};
        for (size_t i = 0; i < all.size(); ++i) {
            const double depth = kRadius - std::hypot(point[0] - all[i][0], point[1] - all[i][1]);
            if (depth > nearest.second) {
                nearest = {i, depth};
            }
        }
        return nearest;
    }
    static double depthInHole(const std::array<double, 3>& point) {
        return nearestHole(point).second;
    }

    // A point counts when it is within 1e-7 of one of the six planes of the plate. Points on a
    // hole's rim count too, as their z is 0 or 5.
    static bool onOuterFace(const std::array<double, 3>& p) {
        const auto at = [](double value, double plane) { return std::fabs(value - plane) < 1e-7; };
        return at(p[0], 0) || at(p[0], kSide) || at(p[1], 0) || at(p[1], kSide) || at(p[2], 0) ||
               at(p[2], kThickness);
    }
};

// Every facet stays within the chord tolerance NX facets with by default, every vertex lies on
// the body, and the facets close the solid: each edge is met once in each direction, and the
// volume they enclose is the plate's less no more than the holes' polygons leave out.
TEST_F(perforatedPlateFacets, facetsStayWithinTheChordAndCloseTheSolid) {
    UF_FACET_parameters_t defaults;
    ASSERT_EQ(UF_FACET_ask_default_parameters(&defaults), 0);
    // The model below is made with null parameters, so this default is the tolerance its facets
    // have to keep.
    const double chord = defaults.surface_dist_tolerance;
    tag_t model = NULL_TAG;
    ASSERT_EQ(UF_FACET_facet_solid(firstBody()->Tag(), nullptr, &model), 0);

    using pointT = std::array<double, 3>;
    // The points are compared by exact value, so facets that share a corner must give identical
    // coordinates for it. A difference in the last digit would count as an open edge.
    std::map<std::pair<pointT, pointT>, int> edges; // directed edge -> times met
    double volume = 0;
    int facets = 0;
    for (int id = -1; UF_FACET_cycle_facets(model, &id) == 0 && id != -1; ++facets) {
        int n = 0;
        double v[3][3];
        ASSERT_EQ(UF_FACET_ask_vertices_of_facet(model, id, &n, v), 0);
        ASSERT_EQ(n, 3);
        const std::array<pointT, 3> corners{pointT{v[0][0], v[0][1], v[0][2]},
                                            pointT{v[1][0], v[1][1], v[1][2]},
                                            pointT{v[2][0], v[2][1], v[2][2]}};
        // On a hole's wall: all three corners on the same hole.
        bool onWall = true;
        pointT centre{};
        for (size_t k = 0; k < 3; ++k) {
            const pointT& a = corners[k];
            const pointT& b = corners[(k + 1) % 3];
            const bool onHole = std::fabs(depthInHole(a)) < 1e-7;
            EXPECT_TRUE(onHole || onOuterFace(a))
                << "vertex " << a[0] << ", " << a[1] << ", " << a[2] << " is off the body";
            // A facet of the top or bottom can have all its corners on rims of different holes.
            // Comparing each corner's hole with that of the first corner keeps such a facet from
            // being taken for a piece of wall.
            onWall = onWall && onHole && nearestHole(a).first == nearestHole(corners[0]).first;
            // Each facet enters its edges in its own direction of travel. Two neighbours that are
            // turned alike run along their shared edge in opposite directions.
            edges[{a, b}] += 1;
            for (size_t c = 0; c < 3; ++c) {
                centre[c] += a[c] / 3;
            }
        }
        // A facet on a hole's wall stays within the chord of it, at its edges' midpoints and
        // at its centre.
        for (size_t k = 0; k < 3 && onWall; ++k) {
            const pointT& a = corners[k];
            const pointT& b = corners[(k + 1) % 3];
            const pointT middle{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
            // The corners lie on the wall, so a straight side strays most at its middle, by r * (1
            // - cos(half the angle)). A side spanning 20 degrees of a radius 10 hole would be
            // about 0.152 inside. The 1e-9 allows for rounding.
            EXPECT_LE(std::fabs(depthInHole(middle)), chord + 1e-9) << "facet " << id;
        }
        EXPECT_TRUE(!onWall || std::fabs(depthInHole(centre)) <= chord + 1e-9) << "facet " << id;
        volume += (v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) -
                   v[0][1] * (v[1][0] * v[2][2] - v[1][2] * v[2][0]) +
                   v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0])) /
                  6.0;
    }
    ASSERT_GT(facets, 0);
    int open = 0;
    for (const auto& [edge, times] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // An edge counts as open when it is met twice in one direction, has no partner, or has a
        // partner met more than once. A single missing facet would leave its neighbours' three
        // edges without partners.
        if (times != 1 || reverse == edges.end() || reverse->second != 1) {
            ++open;
        }
    }
    EXPECT_EQ(open, 0) << "edges not met exactly once each way";

    // The polygons inside the holes leave out less than the circles: at most the chord along
    // each hole's circumference, through the plate.
    const double holes = kHolesPerRow * kHolesPerRow;
    const double exact =
        kSide * kSide * kThickness - holes * std::numbers::pi * kRadius * kRadius * kThickness;
    // The exact volume is 50000 - 9 * pi * 100 * 5, about 35862.8. Polygons with their corners on
    // the circles remove less material than the circles do, so the facets may enclose more than
    // this but not less, apart from rounding.
    EXPECT_GE(volume, exact - 1e-6);
    EXPECT_LE(volume, exact + holes * 2 * std::numbers::pi * kRadius * chord * kThickness);
}

// An assembly of the holed block twice, the second member 100 along x and turned a quarter about
// z: NX writes its STL (from the bodies' occurrences) and its STEP file with each member where
// the assembly places it.
TEST_F(facetsAndExchange, anAssemblysStlAndStepHoldTheMembersAtTheirPlacements) {
    delete part()->Save(false, false);
    auto* assembly = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        file("pair.prt"), NXOpen::BasePart::UnitsMillimeters));
    // The rows are the member's axes: its x runs along the assembly's y, and its y along -x. The
    // block's corner (40, 20) thus lands at (100 - 20, 40) = (80, 40).
    const NXOpen::Matrix3x3 turned{0, 1, 0, -1, 0, 0, 0, 0, 1};
    std::vector<NXOpen::Body*> occurrences;
    for (const auto& [origin, orientation] : {std::pair{NXOpen::Point3d{}, NXOpen::Matrix3x3{}},
                                              std::pair{NXOpen::Point3d{100, 0, 0}, turned}}) {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::Assemblies::Component* component = assembly->ComponentAssembly()->AddComponent(
            part()->FullPath(), "", "", origin, orientation, -1, &status);
        // The load status is allocated by the call, and the test deletes it at once because only
        // the component matters here.
        delete status;
        // The occurrence is the member's body as the assembly sees it, at its placement. The
        // export is given these and not the part's own body, which would lie at the origin both
        // times.
        occurrences.push_back(dynamic_cast<NXOpen::Body*>(component->FindOccurrence(firstBody())));
        ASSERT_NE(occurrences.back(), nullptr);
    }
    // The block spans x 0..40 and y 0..20; turned at x = 100 it spans x 80..100 and y 0..40.
    const std::string stl = file("pair.stl");
    {
        NXOpen::StlCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStlCreator();
        destroyAtExitC<NXOpen::StlCreator> destroy{creator};
        creator->SetOutputFile(stl);
        creator->SetOutputType(NXOpen::StlCreator::OutputTypesBinary);
        creator->ExportSelectionBlock()->Add(occurrences);
        EXPECT_EQ(creator->Commit(), nullptr);
    }
    const std::string bytes = contents(stl);
    const uint32_t count = readLE<uint32_t>(bytes, 80);
    ASSERT_EQ(bytes.size(), 84u + 50u * count);
    double volume = 0;
    // The limits start far outside the model, so the first corner read replaces all of them.
    float low[3] = {1e9f, 1e9f, 1e9f};
    float high[3] = {-1e9f, -1e9f, -1e9f};
    for (uint32_t t = 0; t < count; ++t) {
        float v[3][3];
        std::memcpy(v, bytes.data() + 84 + 50 * size_t{t} + 12, sizeof v);
        volume += det3(v[0], v[1], v[2]) / 6.0;
        for (const float* vertex : v) {
            for (size_t axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], vertex[axis]);
                high[axis] = std::max(high[axis], vertex[axis]);
            }
        }
    }
    EXPECT_NEAR(volume, 2 * kHoledBlockVolume, 2 * kHoledBlockVolume * 0.005);
    const float lowExpected[3] = {0, 0, 0};
    // The two members together reach from x = 0 to 100, y = 0 to 40 and z = 0 to 10. The outermost
    // points are corners of flat faces, so faceting does not shift them.
    const float highExpected[3] = {100, 40, 10};
    for (size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], lowExpected[axis], 1e-3) << axis;
        EXPECT_NEAR(high[axis], highExpected[axis], 1e-3) << axis;
    }

    const std::string step = file("pair.stp");
    exportStep(step, "1-256", "", assembly);
    const std::vector<nxstandin::inspect::bodyInfoC> bodies =
        nxstandin::inspect::bodies(importIntoReader(step)->Tag());
    ASSERT_EQ(bodies.size(), 2u) << "one solid per member";
    // Each box lists its three minima and then its three maxima. The bodies are expected in the
    // order in which the members were added.
    const std::array<double, 6> boxes[2] = {{0, 0, 0, 40, 20, 10}, {80, 0, 0, 100, 40, 10}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(bodies[i].volume, kHoledBlockVolume, kHoledBlockVolume * 1e-6) << i;
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(bodies[i].box[k], boxes[i][k], 1e-6) << i << " " << k;
        }
    }
}

// NX writes an assembly's STEP file as an assembly: one product per part, each component under
// the assembly with its name and placement, the body's colour and a face's own colour as styled
// items. A receiving system reads the tree, the names and the colours back; the stand-in's own
// import gives its bodies the colours again.
TEST_F(facetsAndExchange, anAssemblysStepIsAnAssemblyOfNamedComponentsInTheirColours) {
    ASSERT_EQ(UF_OBJ_set_color(m_body, nxQueries::closestColor(1, 0, 0)), 0);
    const tag_t top = nxQueries::planarFaceFacing(m_body, {0, 0, 1});
    ASSERT_NE(top, NULL_TAG);
    ASSERT_EQ(UF_OBJ_set_color(top, nxQueries::closestColor(0, 0, 1)), 0);
    // The colours have to be set before this save, since the assembly takes the part from its
    // file.
    delete part()->Save(false, false);
    auto* assembly = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        file("pair.prt"), NXOpen::BasePart::UnitsMillimeters));
    for (const auto& [name, x] : {std::pair{"LEFT", 0.0}, std::pair{"RIGHT", 100.0}}) {
        NXOpen::PartLoadStatus* status = nullptr;
        ASSERT_NE(assembly->ComponentAssembly()->AddComponent(part()->FullPath(), "", name,
                                                              NXOpen::Point3d{x, 0, 0},
                                                              NXOpen::Matrix3x3{}, -1, &status),
                  nullptr);
        delete status;
    }
    const std::string step = file("pair.stp");
    exportStep(step, "1-256", "", assembly);
    const std::vector<testSupport::stepNodeS> roots = testSupport::readStepTree(step);
    ASSERT_EQ(roots.size(), 1U) << "one root product: the assembly";
    EXPECT_EQ(roots[0].product, "pair");
    ASSERT_EQ(roots[0].children.size(), 2U);
    // A part's product in the STEP file carries the part's file name without folder or extension,
    // while the component keeps the name given when it was added.
    const std::string member = std::filesystem::path(part()->FullPath().str()).stem().string();
    const double originX[2] = {0, 100};
    for (size_t i = 0; i < 2; ++i) {
        const testSupport::stepNodeS& child = roots[0].children[i];
        SCOPED_TRACE(child.component);
        EXPECT_EQ(child.component, i == 0 ? "LEFT" : "RIGHT");
        EXPECT_EQ(child.product, member);
        EXPECT_NEAR(child.origin[0], originX[i], 1e-9);
        ASSERT_EQ(child.solidColours.size(), 1U);
        EXPECT_EQ(child.solidColours[0], (testSupport::rgbS{1, 0, 0})) << "the body is red";
        // Only the top face has a colour of its own. The other faces go with the body's red and
        // must not appear as styled faces.
        ASSERT_EQ(child.faceColours.size(), 1U);
        EXPECT_EQ(child.faceColours[0], (testSupport::rgbS{0, 0, 1})) << "the top is blue";
    }

    // The stand-in's import reads the colours back: red bodies with a blue top.
    const std::vector<nxstandin::inspect::bodyInfoC> bodies =
        nxstandin::inspect::bodies(importIntoReader(step)->Tag());
    ASSERT_EQ(bodies.size(), 2U);
    for (const nxstandin::inspect::bodyInfoC& body : bodies) {
        EXPECT_EQ(body.color, nxQueries::closestColor(1, 0, 0));
        uf_list_p_t imported = NULL_TAG;
        ASSERT_EQ(UF_MODL_ask_body_faces(body.tag, &imported), 0);
        int blue = 0;
        for (const tag_t face : nxQueries::takeListItems(imported)) {
            int colour = 0;
            UF_OBJ_disp_props_t properties{};
            ASSERT_EQ(UF_OBJ_ask_display_properties(face, &properties), 0);
            colour = properties.color;
            blue += colour == nxQueries::closestColor(0, 0, 1) ? 1 : 0;
            // Both sides are truth values, so the check fails for a top face that is not blue and
            // equally for a blue face that is not on top. The count after the loop adds that there
            // is exactly one.
            EXPECT_EQ(colour == nxQueries::closestColor(0, 0, 1),
                      nxQueries::isPlanarFacing(face, {0, 0, 1}));
        }
        EXPECT_EQ(blue, 1);
    }
}

// The palette's numbers are what NX shows, and they are what its STEP file holds: a mid grey is
// written 0.5, orange (1, 0.5, 0), and read back each is the palette entry it was. Mid tones
// tell display values from linear ones (pure red and blue are the same in both).
TEST_F(facetsAndExchange, stepColourValuesAreThePalettesDisplayValuesBothWays) {
    struct caseS {
        const char* label;
        std::array<double, 3> normal; // the face it colours; none: the body
        std::array<double, 3> rgb;
    };
    // A zero normal stands for the body itself. The remaining rows each colour one of five flat
    // faces, so the sixth side and the hole's wall keep the body's orange.
    const caseS cases[] = {
        {"body: orange", {0, 0, 0}, {1, 0.5, 0}},
        {"top: medium grey", {0, 0, 1}, {0.5, 0.5, 0.5}},
        {"bottom: dark grey", {0, 0, -1}, {0.25, 0.25, 0.25}},
        {"+x: light grey", {1, 0, 0}, {0.75, 0.75, 0.75}},
        {"-x: dark red", {-1, 0, 0}, {0.5, 0, 0}},
        {"+y: a cube tone", {0, 1, 0}, {0.4, 0.6, 0.8}},
    };
    for (const caseS& c : cases) {
        const int entry = nxQueries::closestColor(c.rgb[0], c.rgb[1], c.rgb[2]);
        char* name = nullptr;
        double palette[3] = {};
        ASSERT_EQ(UF_DISP_ask_color(entry, UF_DISP_rgb_model, &name, palette), 0);
        UF_free(name);
        // closestColor settles for the nearest entry it finds. The exact comparison makes sure
        // that the numbers looked for in the file later are really those of the palette.
        ASSERT_EQ((std::array<double, 3>{palette[0], palette[1], palette[2]}), c.rgb)
            << c.label << ": the palette has the colour itself";
        const tag_t target = c.normal == std::array<double, 3>{0, 0, 0}
                                 ? m_body
                                 : nxQueries::planarFaceFacing(m_body, c.normal);
        ASSERT_NE(target, NULL_TAG) << c.label;
        ASSERT_EQ(UF_OBJ_set_color(target, entry), 0) << c.label;
    }
    delete part()->Save(false, false);
    const std::string step = file("tones.stp");
    exportStep(step);

    const std::vector<testSupport::rgbS> written = testSupport::stepColourValues(step);
    for (const caseS& c : cases) {
        // A display value of 0.5 converted to linear light would be about 0.214, far outside the
        // tolerance of 1e-6, so a converted colour is not found.
        const bool found = std::any_of(written.begin(), written.end(), [&](const auto& rgb) {
            return std::abs(rgb[0] - c.rgb[0]) < 1e-6 && std::abs(rgb[1] - c.rgb[1]) < 1e-6 &&
                   std::abs(rgb[2] - c.rgb[2]) < 1e-6;
        });
        EXPECT_TRUE(found) << c.label << ": its numbers are in the file's COLOUR_RGB";
    }
    // The search also runs the other way: a colour in the file that no row lists, such as a
    // converted value written beside the right one, fails here.
    for (const testSupport::rgbS& rgb : written) {
        const bool known = std::any_of(std::begin(cases), std::end(cases), [&](const caseS& c) {
            return std::abs(rgb[0] - c.rgb[0]) < 1e-6 && std::abs(rgb[1] - c.rgb[1]) < 1e-6 &&
                   std::abs(rgb[2] - c.rgb[2]) < 1e-6;
        });
        EXPECT_TRUE(known) << "COLOUR_RGB " << rgb[0] << " " << rgb[1] << " " << rgb[2]
                           << " is no colour the part has";
    }

    const std::vector<nxstandin::inspect::bodyInfoC> bodies =
        nxstandin::inspect::bodies(importIntoReader(step)->Tag());
    ASSERT_EQ(bodies.size(), 1U);
    for (const caseS& c : cases) {
        const int entry = nxQueries::closestColor(c.rgb[0], c.rgb[1], c.rgb[2]);
        if (c.normal == std::array<double, 3>{0, 0, 0}) {
            EXPECT_EQ(bodies[0].color, entry) << c.label;
            continue;
        }
        // The import keeps the block's position, so a face is found again in the new body by the
        // same normal.
        const tag_t face = nxQueries::planarFaceFacing(bodies[0].tag, c.normal);
        ASSERT_NE(face, NULL_TAG) << c.label;
        UF_OBJ_disp_props_t properties{};
        ASSERT_EQ(UF_OBJ_ask_display_properties(face, &properties), 0);
        EXPECT_EQ(properties.color, entry) << c.label << ": read back as the same entry";
    }
}

TEST_F(facetsAndExchange, igesSurfacesImportAsOneSolid) {
    // A 10 x 20 x 30 box written as six trimmed surfaces (no solid entity): the import sews
    // them into one solid body on the default layer.
    NXOpen::IgesImporter* importer =
        NXOpen::Session::GetSession()->DexManager()->CreateIgesImporter();
    destroyAtExitC<NXOpen::IgesImporter> destroy{importer};
    importer->SetInputFile(std::string(NX_TEST_FIXTURES) + "/box_faces.igs");
    importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionWorkPart);
    importer->SetLayerDefault(5);
    importer->SetGeomFixupTol(0.0127);
    importer->ObjectTypes()->SetSolids(true);
    auto* body = dynamic_cast<NXOpen::Body*>(importer->Commit());
    ASSERT_NE(body, nullptr);
    std::vector<nxstandin::inspect::bodyInfoC> bodies = nxstandin::inspect::bodies(part()->Tag());
    // The fixture's block comes first and the imported box second. Its volume is 10 * 20 * 30 =
    // 6000.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1].tag, body->Tag());
    EXPECT_NEAR(bodies[1].volume, 6000.0, 6000.0 * 1e-9);
    EXPECT_EQ(bodies[1].faceCount, 6);
    EXPECT_EQ(bodies[1].edgeCount, 12);
    EXPECT_EQ(bodies[1].layer, 5);
    // The body type tells a closed solid from a sheet body, which could have the same six faces.
    int bodyType = 0;
    ASSERT_EQ(UF_MODL_ask_body_type(body->Tag(), &bodyType), 0);
    EXPECT_EQ(bodyType, UF_MODL_SOLID_BODY);
    EXPECT_EQ(nxstandin::inspect::features(part()->Tag()).back().type, "BREP");

    // A file that is not IGES is refused and adds nothing.
    const std::string bad = file("not.igs");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the importer reads it.
    std::ofstream(bad) << "no IGES here\n";
    NXOpen::IgesImporter* refused =
        NXOpen::Session::GetSession()->DexManager()->CreateIgesImporter();
    destroyAtExitC<NXOpen::IgesImporter> destroyRefused{refused};
    refused->SetInputFile(bad);
    EXPECT_EQ(codeOf([&] { refused->Commit(); }), NX_ERR_IMPORT_FAILED);
    EXPECT_EQ(nxstandin::inspect::bodies(part()->Tag()).size(), 2u);
}

TEST_F(facetsAndExchange, stepImportIntoANewPartSavesIt) {
    const std::string step = file("block.stp");
    const std::string output = file("imported.prt");
    exportStep(step);
    NXOpen::Step214Importer* importer =
        NXOpen::Session::GetSession()->DexManager()->CreateStep214Importer();
    destroyAtExitC<NXOpen::Step214Importer> destroy{importer};
    importer->SetInputFile(step);
    importer->SetOutputFile(output);
    importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionNewPart);
    importer->SetFileOpenFlag(false);
    const std::string settings = file("step214ug.def");
    std::ofstream(settings) << "; translator settings\n";
    importer->SetSettingsFile(settings);
    importer->Commit();
    EXPECT_EQ(NXOpen::Session::GetSession()->Parts()->Work(), part()) << "the work part stays";
    const nxstandin::inspect::importSettingsInfoC recorded =
        nxstandin::inspect::lastImportSettings();
    EXPECT_EQ(recorded.kind, "STEP");
    EXPECT_EQ(recorded.inputFile, step);
    EXPECT_EQ(recorded.outputFile, output);
    EXPECT_EQ(recorded.settingsFile, settings);
    EXPECT_EQ(recorded.importTo, NXOpen::BaseImporter::ImportToOptionNewPart);
    // The importer was told not to open its result, so the test opens the saved file to look at
    // the solid.
    auto* imported = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(output, nullptr));
    ASSERT_NE(imported, nullptr);
    ASSERT_EQ(nxstandin::inspect::bodies(imported->Tag()).size(), 1u);
    EXPECT_NEAR(nxstandin::inspect::bodies(imported->Tag())[0].volume, kHoledBlockVolume,
                kHoledBlockVolume * 1e-6);
}

// An assembly's STEP file is always imported flattened: its members' solids become bodies of one
// part at their places. Asked to keep the structure (the default), the import says so in the
// translator log it leaves beside the output part; flattening asked for, or a file of one part,
// gives no warning.
TEST_F(facetsAndExchange, aStepAssemblyImportedFlatSaysSoInItsLog) {
    delete part()->Save(false, false);
    // This export of the single part serves the last row, where there is no structure to lose and
    // so no warning, although flattening is turned off.
    exportStep(file("block.stp"));
    auto* assembly = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        file("pair.prt"), NXOpen::BasePart::UnitsMillimeters));
    for (const double x : {0.0, 100.0}) {
        NXOpen::PartLoadStatus* status = nullptr;
        ASSERT_NE(assembly->ComponentAssembly()->AddComponent(part()->FullPath(), "", "",
                                                              NXOpen::Point3d{x, 0, 0},
                                                              NXOpen::Matrix3x3{}, -1, &status),
                  nullptr);
        delete status;
    }
    exportStep(file("pair.stp"), "1-256", "", assembly);
    struct caseC {
        const char* label;
        const char* step;
        // An empty value leaves the setter uncalled, so the first row tests the builder's own
        // default apart from an explicit false.
        std::optional<bool> flatten; // none: not set
        size_t bodies;
        bool warned;
    };
    const caseC cases[] = {
        {"an assembly, the structure asked for by default", "pair.stp", std::nullopt, 2, true},
        {"an assembly, the structure asked for", "pair.stp", false, 2, true},
        {"an assembly, flattening asked for", "pair.stp", true, 2, false},
        {"one part", "block.stp", false, 1, false},
    };
    int index = 0;
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case writes to a part file of its own, so it opens its own result and reads its own
        // log.
        const std::string output = file("imported" + std::to_string(index++) + ".prt");
        NXOpen::Step214Importer* importer =
            NXOpen::Session::GetSession()->DexManager()->CreateStep214Importer();
        destroyAtExitC<NXOpen::Step214Importer> destroy{importer};
        importer->SetInputFile(file(c.step));
        importer->SetOutputFile(output);
        importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionNewPart);
        importer->SetFileOpenFlag(false);
        if (c.flatten) {
            importer->SetFlattenAssembly(*c.flatten);
        }
        importer->Commit();
        auto* imported = dynamic_cast<NXOpen::Part*>(
            NXOpen::Session::GetSession()->Parts()->OpenBase(output, nullptr));
        ASSERT_NE(imported, nullptr);
        EXPECT_EQ(nxstandin::inspect::bodies(imported->Tag()).size(), c.bodies);
        // The log takes the output's name with another extension: imported0.prt has imported0.log
        // beside it.
        const std::string log =
            contents(std::filesystem::path(output).replace_extension(".log").string());
        EXPECT_NE(log.find("Input file: " + file(c.step) + "\n"), std::string::npos) << log;
        // The line end is part of the text looked for, so a count of 2 does not match a log that
        // says 20.
        EXPECT_NE(log.find("Solids imported: " + std::to_string(c.bodies) + "\n"),
                  std::string::npos)
            << log;
        const std::string warning = "Warning: the assembly structure was not kept: the 2 solids "
                                    "its components place were imported as bodies of one part";
        // The same text is looked for in each row and its presence compared with warned, so a
        // warning that should not be there fails as well as a missing one.
        EXPECT_EQ(log.find(warning) != std::string::npos, c.warned) << log;
    }
}

TEST_F(facetsAndExchange, refusedExportsWriteNothing) {
    struct caseC {
        const char* label;
        std::function<void(const std::string&)> run;
        int code;
    };
    // Each row has one fault of its own: a settings file that was not written, a layer that holds
    // no body, a mask that is not a range of numbers, and a creator with no body selected.
    const caseC cases[] = {
        {"STEP with a missing settings file",
         [&](const std::string& out) { exportStep(out, "1-256", file("missing.def")); },
         NX_ERR_SETTINGS_FILE},
        {"STEP of layers without bodies", [&](const std::string& out) { exportStep(out, "200"); },
         NX_ERR_NOTHING_TO_EXPORT},
        {"STEP with a bad layer mask", [&](const std::string& out) { exportStep(out, "1-x"); },
         NX_ERR_INVALID_ARGUMENT},
        {"STL of nothing",
         [&](const std::string& out) {
             NXOpen::StlCreator* creator =
                 NXOpen::Session::GetSession()->DexManager()->CreateStlCreator();
             destroyAtExitC<NXOpen::StlCreator> destroy{creator};
             creator->SetOutputFile(out);
             creator->Commit();
         },
         NX_ERR_NOTHING_TO_EXPORT},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        // The difference of the two addresses is the row's index, which gives each case a file
        // name of its own, refused0.out for the first.
        const std::string out = file("refused" + std::to_string(&c - cases) + ".out");
        EXPECT_EQ(codeOf([&] { c.run(out); }), c.code);
        // The stream is good only if the file can be opened, so this check shows that a refused
        // export did not create it, even empty.
        EXPECT_FALSE(std::ifstream(out).good());
    }
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(facetsAndExchange, jtExportWritesThePlaceholderAndItsSettings) {
    const std::string path = file("model.jt");
    // Nothing has been exported yet, so the flag seen as true further down must come from this
    // test's commit.
    EXPECT_FALSE(nxstandin::inspect::lastJtSettings().exported);
    NXOpen::JtCreator* creator = NXOpen::Session::GetSession()->PvtransManager()->CreateJtCreator();
    destroyAtExitC<NXOpen::JtCreator> destroy{creator};
    creator->SetAppendRefset(true);
    creator->SetJtfileStructure(1);
    creator->SetOutputJtFile(path);
    creator->SetPreciseGeom(true);
    creator->SetIncludePmi(3);
    creator->SetTessOption(1);
    creator->SetLighweightLabel("JT_Facet");
    const double chordal[3] = {0.001, 0.0035, 0.01};
    for (double c : chordal) {
        // The list makes the level but does not take it in by itself; Append does that once the
        // values are set. The recorded levels are expected in the order they were appended.
        NXOpen::LodSetting* level = creator->LodList()->NewLevel();
        level->SetTessOption(2);
        level->SetChordal(c);
        level->SetAngular(20);
        creator->LodList()->Append(level);
    }
    creator->Commit();

    std::string text = contents(path);
    EXPECT_EQ(text.substr(0, text.find('\n')), "NXSTANDIN-JT-PLACEHOLDER v1 (not a JT file)");
    nxstandin::inspect::jtSettingsInfoC settings = nxstandin::inspect::lastJtSettings();
    EXPECT_TRUE(settings.exported);
    EXPECT_EQ(settings.outputFile, path);
    EXPECT_EQ(settings.part, part()->FullPath().str());
    EXPECT_EQ(settings.lightweightLabel, "JT_Facet");
    EXPECT_EQ(settings.includePmi, 3);
    EXPECT_EQ(settings.tessOption, 1);
    ASSERT_EQ(settings.lods.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(settings.lods[i].tessOption, 2);
        EXPECT_DOUBLE_EQ(settings.lods[i].chordal, chordal[i]);
    }
}

TEST_F(facetsAndExchange, parasolidExportWritesThePlaceholderWithTheBodies) {
    const std::string path = file("model.x_t");
    // The test makes the list and deletes it itself, as the export only reads the bodies from it.
    uf_list_p_t list = 0;
    ASSERT_EQ(UF_MODL_create_list(&list), 0);
    ASSERT_EQ(UF_MODL_put_list_item(list, m_body), 0);
    ASSERT_EQ(UF_PS_export_data(list, path.c_str()), 0);
    ASSERT_EQ(UF_MODL_delete_list(&list), 0);
    std::string text = contents(path);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "NXSTANDIN-XT-PLACEHOLDER v1 (not a Parasolid file)");
    EXPECT_NE(text.find("bodies 1\n"), std::string::npos);
    // These words belong to the header of Open CASCADE's text form of a shape, so the placeholder
    // holds the geometry and not only a count.
    EXPECT_NE(text.find("CASCADE Topology"), std::string::npos);
}

TEST_F(facetsAndExchange, previewImagesAreFilesAtTheNameWithTheirExtension) {
    ASSERT_EQ(uc6432("", 1), 0);
    EXPECT_EQ(uc6432("NO SUCH VIEW", 1), NX_ERR_INVALID_ARGUMENT);
    const std::string stem = file("preview");
    ASSERT_EQ(UF_DISP_create_image(stem.c_str(), UF_DISP_BMP, UF_DISP_ORIGINAL), 0);
    std::string bmp = contents(stem + ".bmp");
    // A BMP has 54 bytes of headers before the pixels. A row of 640 * 3 = 1920 bytes is a multiple
    // of 4 and needs no padding, so the file is 54 + 921600 = 921654 bytes long.
    const uint32_t size = 54 + 640 * 3 * 480;
    ASSERT_EQ(bmp.size(), size);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The fields sit at fixed offsets: the file size at 2, the width at 18 and the height at 22,
    // each four bytes long.
    EXPECT_EQ(readLE<uint32_t>(bmp, 2), size);
    EXPECT_EQ(readLE<int32_t>(bmp, 18), 640) << "width";
    EXPECT_EQ(readLE<int32_t>(bmp, 22), 480) << "height";

    ASSERT_EQ(UF_DISP_create_image(stem.c_str(), UF_DISP_JPEG, UF_DISP_ORIGINAL), 0);
    std::string jpg = contents(stem + ".jpg");
    ASSERT_GT(jpg.size(), 4u);
    // A JPEG stream starts with the marker FF D8 and ends with FF D9, so both together show that
    // the file is complete at its two ends.
    EXPECT_EQ(jpg.substr(0, 2), "\xff\xd8");
    EXPECT_EQ(jpg.substr(jpg.size() - 2), "\xff\xd9");

    EXPECT_EQ(UF_DISP_create_image(stem.c_str(), 4, UF_DISP_ORIGINAL), NX_ERR_INVALID_ARGUMENT);
}

// A link at an export's name, pointing out of the folder, is replaced by the file; its
// destination keeps its content, and no temporary file stays beside the export.
TEST_F(facetsAndExchange, exportsReplaceALinkAtTheirNameAndNeverWriteThroughIt) {
    namespace fs = std::filesystem;
    struct caseC {
        const char* label;
        const char* name;
        std::function<void(const std::string&)> run;
    };
    // The names carry the extension that the picture function adds by itself. Those two rows cut
    // the last four characters off and pass the stem, so that the file lands exactly on the link.
    const caseC cases[] = {
        {"STL", "linked.stl",
         [&](const std::string& out) {
             NXOpen::StlCreator* creator =
                 NXOpen::Session::GetSession()->DexManager()->CreateStlCreator();
             destroyAtExitC<NXOpen::StlCreator> destroy{creator};
             creator->SetOutputFile(out);
             creator->SetOutputType(NXOpen::StlCreator::OutputTypesBinary);
             creator->ExportSelectionBlock()->Add(part()->Bodies()->ToArray());
             creator->Commit();
         }},
        {"STEP", "linked.stp", [&](const std::string& out) { exportStep(out); }},
        {"Parasolid", "linked.x_t",
         [&](const std::string& out) {
             uf_list_p_t list = 0;
             ASSERT_EQ(UF_MODL_create_list(&list), 0);
             ASSERT_EQ(UF_MODL_put_list_item(list, m_body), 0);
             EXPECT_EQ(UF_PS_export_data(list, out.c_str()), 0);
             ASSERT_EQ(UF_MODL_delete_list(&list), 0);
         }},
        {"BMP picture", "linked.bmp",
         [&](const std::string& out) {
             const std::string stem = out.substr(0, out.size() - 4);
             EXPECT_EQ(UF_DISP_create_image(stem.c_str(), UF_DISP_BMP, UF_DISP_ORIGINAL), 0);
         }},
        {"JPEG picture", "linked.jpg",
         [&](const std::string& out) {
             const std::string stem = out.substr(0, out.size() - 4);
             EXPECT_EQ(UF_DISP_create_image(stem.c_str(), UF_DISP_JPEG, UF_DISP_ORIGINAL), 0);
         }},
    };
    // The link's destination lies in a temporary folder of its own, outside the folder whose
    // entries are counted at the end.
    testSupport::tempFolderC outside;
    const fs::path victim = outside.file("victim");
    const fs::path folder = file("exports");
    fs::create_directory(folder);
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        // The content is written again for each case, so a case that overwrote it does not make
        // the following ones fail.
        ASSERT_TRUE(testSupport::writeFileBytes(victim, "precious"));
        const fs::path target = folder / c.name;
        // The link has to exist before the export runs, since the test is about a name that is
        // already taken.
        fs::create_symlink(victim, target);
        c.run(target.string());
        EXPECT_EQ(contents(victim.string()), "precious");
        EXPECT_FALSE(fs::is_symlink(target));
        // "precious" is 8 bytes long, so a larger file at the target cannot be that text and must
        // come from the export.
        EXPECT_GT(contents(target.string()).size(), 8u);
    }
    size_t entries = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
        ++entries;
    }
    // One entry for each case means that nothing else stayed in the folder, whatever a leftover
    // might be called.
    EXPECT_EQ(entries, std::size(cases));
}
