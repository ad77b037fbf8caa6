// The connection-point data read from a placement the catalogue made (names, direction flag,
// the component path and its refused entries), the face at a point on the plate and its
// occurrences, and the pre-position of a component on a target, checked through the
// component's transform.
#include "placement/selection/placementSelection.h"

#include "proxies/matrixValue.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf.h"
#include "uf_assem.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pickFixture.h"

namespace placementTest {
namespace {

using KivoCadXchg::cadPlacementC;

// Checks the geometry side of placing a component: what getCPData reads from a placement, which
// face findFaceAtPoint answers and where moveComponentToTarget puts a part. The tests run tables
// of rows against the assembly that SetUp builds, and compare tags, warning texts and transforms.
// cpDataOf gathers the out-values of getCPData in one struct, and cpFrame supplies a frame that is
// shifted by 5 along z. The move test reads the result back through applied, from the transform NX
// holds for the occurrence, so it sees the final position and not the matrix the move worked with.
class selectionGeometryTest : public pickFixtureC {
protected:
    void SetUp() override {
        // The base fixture comes first, because makePlateFile and makeAssembly belong to it and
        // the tests read the members it holds, such as m_assembly and m_plate.
        pickFixtureC::SetUp();
        makeAssembly(makePlateFile(), false);
    }
};

// The starting values are chosen to stand out: the tables expect a result of 0 or 1, so 9 would
// show a status that was not assigned. A row that expects instance 99 proves that getCPData left
// the out-value alone.
struct cpDataS {
    uint32_t result = 9;
    tag_t instance = 99;
    std::string axis;
    std::string plane;
    bool flip = false;
    std::string direction;
    matrixC4x4<double> matrix;
};

// The three texts are converted whatever the status is, so after a refusal the caller still sees
// what the call left in them. The rows with a missing parameter rely on this when they expect an
// empty axis and plane.
cpDataS cpDataOf(tag_t insInstance, cadPlacementC& placement) {
    cpDataS out;
    mzComStringC axis;
    mzComStringC plane;
    mzComStringC direction;
    out.result = PlacementStrategies::getCPData(insInstance, placement, out.instance, axis, plane,
                                                out.flip, direction, out.matrix);
    out.axis = axis.toUtf8();
    out.plane = plane.toUtf8();
    out.direction = direction.toUtf8();
    return out;
}

mzComVariantC cpFrame() {
    matrixC4x4<double> frame = matrixC4x4<double>::identity();
    // The translation sits in row 3 of matrixC4x4, so this moves the frame to (0, 0, 5). The NX
    // transform read in applied keeps it in column 3 instead.
    frame.m[3][2] = 5.0;
    return KivoCadProxies::matrixToVariant(frame);
}

TEST_F(selectionGeometryTest, connectionPointDataFromThePlacement) {
    // The root occurrence serves as the inserted component. With no path entries in the placement,
    // getCPData has to answer this same tag.
    const tag_t root = UF_ASSEM_ask_root_part_occ(m_assembly->Tag());
    struct rowS {
        const char* label;
        // An empty optional leaves the parameter out of the placement altogether, which is another
        // case than a parameter with an unusual value.
        std::optional<mzComVariantC> pointName;
        std::optional<mzComVariantC> negative;
        uint32_t result;
        std::string axis;
        std::string plane;
        // Compared only in rows without a warning; in the refused rows the value is just a filler.
        bool flip;
        std::string warning; // "" for none
    };
    const mzComVariantC one(1);
    // The point name is what follows the first comma: "P,CP1" gives CP1, "CP1" is taken whole, and
    // "P,CP1,x" keeps its second comma as "CP1,x". The axis name adds _RA to it and the plane name
    // _AP. The flip is the reverse of DirectionNegative: 1 gives false, 0 gives true, and the text
    // "abc" counts like 0.
    const rowS rows[] = {
        {"prefix and name", mzComVariantC("P,CP1"), one, 0, "CP1_RA", "CP1_AP", false, ""},
        {"no comma", mzComVariantC("CP1"), mzComVariantC(0), 0, "CP1_RA", "CP1_AP", true, ""},
        {"two commas", mzComVariantC("P,CP1,x"), mzComVariantC("abc"), 0, "CP1,x_RA", "CP1,x_AP",
         true, ""},
        {"DirectionNegative missing", mzComVariantC("P,CP1"), std::nullopt, 1, "", "", false,
         "0|Placement engine|DirectionNegative access failed"},
        {"PointName missing", std::nullopt, one, 1, "", "", false,
         "0|Placement engine|PointName access failed"},
    };
    for (const rowS& row : rows) {
        // These two parameters are present in every row. The two under test are added below, so
        // that each can be missing on its own.
        std::vector<std::pair<const char*, mzComVariantC>> values = {
            {"DirectionName", mzComVariantC("Z")}, {"ConnectionPointPositionInWorld", cpFrame()}};
        if (row.pointName) {
            values.emplace_back("PointName", *row.pointName);
        }
        if (row.negative) {
            values.emplace_back("DirectionNegative", *row.negative);
        }
        kivocat::objectRefC holder;
        cadPlacementC placement = placementWith(holder, values);
        // Warnings of earlier rows stay in the list, so each row compares with the count taken
        // just before its own call.
        const size_t before = warnings().size();
        const cpDataS data = cpDataOf(root, placement);
        EXPECT_EQ(data.result, row.result) << row.label;
        EXPECT_EQ(data.axis, row.axis) << row.label;
        EXPECT_EQ(data.plane, row.plane) << row.label;
        const std::vector<std::string> written = warnings();
        if (row.warning.empty()) {
            EXPECT_EQ(written.size(), before) << row.label;
            EXPECT_EQ(data.flip, row.flip) << row.label;
            EXPECT_EQ(data.direction, "Z") << row.label;
            EXPECT_EQ(data.matrix.m[3][2], 5.0) << row.label;
            EXPECT_EQ(data.instance, root) << row.label << ": no path, the component itself";
        } else {
            // An ASSERT, because back() on an empty list is undefined; the test has to stop here
            // when no warning was written.
            ASSERT_EQ(written.size(), before + 1) << row.label;
            EXPECT_EQ(written.back(), row.warning) << row.label;
        }
    }
}

// A path entry is a zero-based child index, one for each level going down. {1} answers the
// instance of the second child, while {0, 0} enters the first child and finds nothing at index 0
// below it. The warning names the position in the path and not the value, so 5 and -1 both report
// entry 0.
TEST_F(selectionGeometryTest, theComponentPathSelectsChildInstancesWithinTheirRange) {
    const tag_t root = UF_ASSEM_ask_root_part_occ(m_assembly->Tag());
    tag_t* children = nullptr;
    // Exactly two children are needed: children[1] is read next, and index 5 has to lie outside
    // the range.
    ASSERT_EQ(UF_ASSEM_ask_part_occ_children(root, &children), 2);
    // The child list holds part occurrences but getCPData answers an instance, so the expected tag
    // has to be converted before the comparison.
    const tag_t second = UF_ASSEM_ask_inst_of_part_occ(children[1]);
    // The list was allocated by UF and belongs to the caller. The tag in second is a copy, so it
    // stays usable afterwards.
    UF_free(children);
    struct rowS {
        std::vector<int32_t> path;
        uint32_t result;
        tag_t instance;
        std::string warning;
    };
    const rowS rows[] = {
        {{1}, 0, second, ""},
        {{5}, 1, 99, "0|Placement engine|component path entry 0 out of range"},
        {{-1}, 1, 99, "0|Placement engine|component path entry 0 out of range"},
        {{0, 0}, 1, 99, "0|Placement engine|component path entry 1 out of range"},
    };
    for (const rowS& row : rows) {
        kivocat::objectRefC holder;
        cadPlacementC placement =
            placementWith(holder, {{"DirectionNegative", mzComVariantC(1)},
                                   {"PointName", mzComVariantC("CP1")},
                                   {"DirectionName", mzComVariantC("X")},
                                   {"ConnectionPointPositionInWorld", cpFrame()}});
        for (const int32_t entry : row.path) {
            EXPECT_EQ(placement.AddComponentPathEntry(entry), 0U);
        }
        const size_t before = warnings().size();
        const cpDataS data = cpDataOf(root, placement);
        const std::string label = "path of " + std::to_string(row.path.size());
        EXPECT_EQ(data.result, row.result) << label;
        EXPECT_EQ(data.instance, row.instance) << label;
        const std::vector<std::string> written = warnings();
        if (row.warning.empty()) {
            EXPECT_EQ(written.size(), before) << label;
        } else {
            ASSERT_EQ(written.size(), before + 1) << label;
            EXPECT_EQ(written.back(), row.warning) << label;
        }
    }
}

TEST_F(selectionGeometryTest, theFaceAtAPointIsThePrototypeOrTheOccurrenceHoldingIt) {
    const tag_t top = topFace(m_platePart);
    // The same face now has two tags, one in the plate part and one for its occurrence in the
    // assembly, which is what the rows below tell apart.
    const tag_t occurrence = occurrenceIn(m_plate, top);
    ASSERT_NE(occurrence, NULL_TAG);
    struct rowS {
        const char* label;
        tag_t face;
        vectorC3d<double> point;
        tag_t expected;
    };
    // The point decides the answer, not the tag that is passed in. The occurrence is shifted by
    // (200, 0, 0), so (210, 10, 10) is the prototype's (10, 10, 10) seen in the assembly, and the
    // occurrence is expected although the prototype was given.
    const rowS rows[] = {
        {"on the prototype", top, {10, 10, 10}, top},
        {"an occurrence given, the point on the prototype", occurrence, {10, 10, 10}, top},
        {"on the occurrence at (200, 0, 0)", top, {210, 10, 10}, occurrence},
        {"on neither", occurrence, {500, 500, 500}, NULL_TAG},
        {"no face", NULL_TAG, {10, 10, 10}, NULL_TAG},
    };
    for (const rowS& row : rows) {
        EXPECT_EQ(PlacementStrategies::findFaceAtPoint(row.face, row.point), row.expected)
            << row.label;
    }
    // This part is not inserted in the assembly, so its face has no occurrence to choose from. The
    // point lies far outside the block of side 10, which shows that in this case the position
    // plays no part in the answer.
    NXOpen::BasePart* loose = newPart("loose.prt");
    nxstandin::testctl::makeBlock(loose->Tag(), 10, 10, 10);
    const tag_t alone = topFace(loose->Tag());
    EXPECT_EQ(PlacementStrategies::findFaceAtPoint(alone, {500, 500, 500}), alone)
        << "a face without occurrences is answered as it is";
}

// The transform of the occurrence applied to a point (w 1) or a direction (w 0).
std::array<double, 3> applied(tag_t occurrence, const std::array<double, 3>& v, double w) {
    double t[4][4] = {};
    EXPECT_EQ(UF_ASSEM_ask_transform_of_occ(occurrence, t), 0);
    std::array<double, 3> out{};
    for (int r = 0; r < 3; ++r) {
        // With w 1 the fourth column adds the translation; with w 0 it drops out and only the
        // rotation acts on the vector.
        out[static_cast<size_t>(r)] =
            t[r][0] * v[0] + t[r][1] * v[1] + t[r][2] * v[2] + t[r][3] * w;
    }
    return out;
}

// The connection point lies 5 up the bolt's z axis and the target is (50, 50, 10) with direction
// (0, 0, 1). After the move the point has to lie on the target, and the frame axis chosen by the
// index has to run along (0, 0, -1), whichever axis that was.
TEST_F(selectionGeometryTest, prepositionPutsTheConnectionPointOnTheTargetAgainstTheDirection) {
    NXOpen::BasePart* bolt = newPart("bolt.prt");
    nxstandin::testctl::makeBlock(bolt->Tag(), 4, 4, 20);
    // The bolt goes to disk because AddComponent below takes it by its file path.
    const std::string boltFile = saveAndClose(bolt);
    // The assembly becomes the display and work part again before components are added to it.
    // SetDisplay returns a load status that the caller owns, hence the delete.
    delete NXOpen::Session::GetSession()->Parts()->SetDisplay(m_assembly, false, false);
    NXOpen::Session::GetSession()->Parts()->SetWork(m_assembly);
    matrixC4x4<double> cp = matrixC4x4<double>::identity();
    cp.m[3][2] = 5.0;
    struct rowS {
        const char* name;
        int axisIndex;
        std::array<double, 3> axis;
    };
    // The X row passes a small x, so the lookup has to ignore case. Index 7 names no axis; the
    // frame is then used as it stands, and its z axis is the one that ends up against the
    // direction.
    const rowS rows[] = {
        {"Z", PlacementStrategies::axisIndexOfDirectionName(mzComStringC("Z")), {0, 0, 1}},
        {"X", PlacementStrategies::axisIndexOfDirectionName(mzComStringC("x")), {1, 0, 0}},
        {"Y", PlacementStrategies::axisIndexOfDirectionName(mzComStringC("Y")), {0, 1, 0}},
        {"index 7: the frame's own axes", 7, {0, 0, 1}},
    };
    for (const rowS& row : rows) {
        NXOpen::PartLoadStatus* status = nullptr;
        // Each row adds its own component at the origin, so no row starts from the position an
        // earlier one left behind.
        NXOpen::Assemblies::Component* component = m_assembly->ComponentAssembly()->AddComponent(
            boltFile, "", "BOLT", {0, 0, 0}, {}, -1, &status);
        delete status;
        PlacementStrategies::moveComponentToTarget(component, cp, {50, 50, 10}, {0, 0, 1},
                                                   row.axisIndex);
        // (0, 0, 5) is the connection point in the bolt's own coordinates, the same offset as
        // cp.m[3][2] above.
        const std::array<double, 3> origin = applied(component->Tag(), {0, 0, 5}, 1);
        const std::array<double, 3> axis = applied(component->Tag(), row.axis, 0);
        const std::array<double, 3> target = {50, 50, 10};
        const std::array<double, 3> against = {0, 0, -1};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(origin[i], target[i], 1e-9) << row.name;
            EXPECT_NEAR(axis[i], against[i], 1e-9) << row.name;
        }
    }
    // -1 is the answer for a text that names no axis, the empty text included.
    EXPECT_EQ(PlacementStrategies::axisIndexOfDirectionName(mzComStringC("w")), -1);
    EXPECT_EQ(PlacementStrategies::axisIndexOfDirectionName(mzComStringC("")), -1);
}

} // namespace
} // namespace placementTest
